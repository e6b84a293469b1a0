// The area-code table and its region groups. The place texts keep the
// spelling and spacing of the DOS program's table ("Binghampton",
// "Bismark", the missing blanks after some commas), since searches match
// against them character by character.
#include "accessories/area_code_table.h"

#include <cctype>
#include <iterator>

namespace accessories {

namespace {

// Holds pointers to string literals, so the table can be constexpr. BuildAreaCodeTables turns each
// row into the padded AreaCode that the lookup uses.
struct RawAreaCode {
  // RegionName cuts the region off at the first " (", so a list of cities must start with that
  // blank and bracket.
  const char* place;
  // Text, not a number, since the search matches parts of it: "20" finds "205".
  const char* code;
};

// A row's position, counted from 1, is its entry number: ALABAMA is 1, YUKON 143. The groups below
// refer to these numbers, so adding, removing or moving a row means adjusting the pairs too. Too
// many rows fail to compile, but too few leave null pointers at the end, from which no std::string
// may be built. A code is no unique key: 403 belongs to entries 3, 94 and 143.
constexpr RawAreaCode kAreaCodes[kAreaCodeCount] = {
    {"ALABAMA (Birmingham, Mobile, Huntsville)", "205"},
    {"ALASKA (Fairbanks, Anchorage)", "907"},
    {"ALBERTA (Edmonton, Calgary)", "403"},
    {"ARIZONA (Phoenix, Tucson, Mesa)", "602"},
    {"ARKANSAS (Little Rock, Fort Smith)", "501"},
    {"BERMUDA", "809"},
    {"BRITISH COLUMBIA (Vancouver)", "604"},
    {"CALIFORNIA (Anaheim)", "714"},
    {"CALIFORNIA (Bakersfield, Santa Barbara)", "805"},
    {"CALIFORNIA (Beverly Hills, Long Beach)", "310"},
    {"CALIFORNIA (Burbank)", "818"},
    {"CALIFORNIA (Corona)", "909"},
    {"CALIFORNIA (Fresno)", "209"},
    {"CALIFORNIA (Los Angeles)", "213"},
    {"CALIFORNIA (Oakland)", "510"},
    {"CALIFORNIA (Sacramento)", "916"},
    {"CALIFORNIA (San Diego)", "619"},
    {"CALIFORNIA (San Francisco)", "415"},
    {"CALIFORNIA (San Jose)", "408"},
    {"CALIFORNIA (Santa Rosa)", "707"},
    {"CARIBBEAN ISLANDS", "809"},
    {"COLORADO (Aspen, Aurora, Denver)", "303"},
    {"COLORADO (Colorado Springs, Pueblo)", "719"},
    {"CONNECTICUT (Bridgeport, Hartford)", "203"},
    {"DELAWARE (Wilmington)", "302"},
    {"FLORIDA (Daytona, Jacksonville,Tallahassee)", "904"},
    {"FLORIDA (Fort Lauderdale, Key West, Miami)", "305"},
    {"FLORIDA (Fort Myers, Tampa, St Petersburg)", "813"},
    {"FLORIDA (Palm Beach, Orlando)", "407"},
    {"GEORGIA (Athens)", "706"},
    {"GEORGIA (Atlanta, Columbus)", "404"},
    {"GEORGIA (Macon, Savannah)", "912"},
    {"HAWAII (Honolulu, Hilo)", "808"},
    {"IDAHO (Boise)", "208"},
    {"ILLINOIS (Alton, Mt Vernon)", "618"},
    {"ILLINOIS (Aurora, Elgin, Waukegan)", "708"},
    {"ILLINOIS (Bloomington, Peoria)", "309"},
    {"ILLINOIS (Champaign, Springfield)", "217"},
    {"ILLINOIS (Chicago)", "312"},
    {"ILLINOIS (La Salle, Rockford)", "815"},
    {"INDIANA (Bloomington, Evansville,Vincennes)", "812"},
    {"INDIANA (Gary, Hammond, South Bend)", "219"},
    {"INDIANA (Indianapolis, Kokomo)", "317"},
    {"IOWA (Ames, Des Moines)", "515"},
    {"IOWA (Burlington, Davenport,Dubuque,Keokuk)", "319"},
    {"IOWA (Council Bluffs, Sioux City)", "712"},
    {"KANSAS (Emporia, Wichita)", "316"},
    {"KANSAS (Kansas City, Salina, Topeka)", "913"},
    {"KENTUCKY (Middletown, Louisville)", "502"},
    {"KENTUCKY (Inez, Covington, Lexington)", "606"},
    {"LOUISIANA (Baton Rouge, New Orleans)", "504"},
    {"LOUISIANA (Lafayette, Shreveport)", "318"},
    {"MAINE (Portland, Lewiston, Bangor)", "207"},
    {"MANITOBA (Winnipeg)", "204"},
    {"MARYLAND (Baltimore)", "410"},
    {"MARYLAND (Rockville)", "301"},
    {"MASSACHUSETTS (Amherst, Springfield)", "413"},
    {"MASSACHUSETTS (Boston)", "617"},
    {"MASSACHUSETTS (Cape Cod, Lowell, Worcester)", "508"},
    {"MICHIGAN (Ann Arbor, Detroit, Flint)", "313"},
    {"MICHIGAN (Battle Creek, Grand Rapids)", "616"},
    {"MICHIGAN (Escanaba)", "906"},
    {"MICHIGAN (Jackson, Lansing, Saginaw)", "517"},
    {"MINNESOTA (Duluth)", "218"},
    {"MINNESOTA (Minneapolis, St Paul,Minnetonka)", "612"},
    {"MINNESOTA (Rochester)", "507"},
    {"MISSISSIPPI (Jackson, Biloxi)", "601"},
    {"MISSOURI (Jefferson City, St Louis)", "314"},
    {"MISSOURI (Joplin, Springfield)", "417"},
    {"MISSOURI (Kansas City, St Joseph)", "816"},
    {"MONTANA (Billings, Great Falls)", "406"},
    {"NEBRASKA (Grand Island, North Platte)", "308"},
    {"NEBRASKA (Lincoln, Omaha)", "402"},
    {"NEVADA (Las Vegas, Reno)", "702"},
    {"NEW BRUNSWICK (St John)", "506"},
    {"NEW HAMPSHIRE (Manchester, Nashua)", "603"},
    {"NEW JERSEY (Atlantic City, Trenton)", "609"},
    {"NEW JERSEY (Belvidere)", "908"},
    {"NEW JERSEY (Jersey City, Newark)", "201"},
    {"NEW MEXICO (Albuquerque, Santa Fe)", "505"},
    {"NEW YORK (Albany, Schenectady)", "518"},
    {"NEW YORK (Binghampton, Elmira)", "607"},
    {"NEW YORK (Buffalo, Rochester)", "716"},
    {"NEW YORK (Hempstead)", "516"},
    {"NEW YORK (Mt Vernon, Poughkeepsie)", "914"},
    {"NEW YORK (NYC: Bronx, Brooklyn, Queens)", "718"},
    {"NEW YORK (NYC: Staten Island)", "718"},
    {"NEW YORK (NYC: Manhattan)", "212"},
    {"NEW YORK (Syracuse, Utica)", "315"},
    {"NEWFOUNDLAND (St Johns)", "709"},
    {"NORTH CAROLINA (Asheville, Charlotte)", "704"},
    {"NORTH CAROLINA (Raleigh, Winston-Salem)", "919"},
    {"NORTH DAKOTA (Fargo, Bismark)", "701"},
    {"NORTHWEST TERRITORIES (Yellowknife)", "403"},
    {"NOVA SCOTIA (Halifax)", "902"},
    {"OHIO (Akron, Cleveland, Youngstown)", "216"},
    {"OHIO (Cincinnati, Dayton)", "513"},
    {"OHIO (Columbus, Steubenville)", "614"},
    {"OHIO (Sandusky, Toledo)", "419"},
    {"OKLAHOMA (Lawton, Oklahoma City)", "405"},
    {"OKLAHOMA (Muskogee, Tulsa)", "918"},
    {"ONTARIO (Fort William, Thunder Bay)", "807"},
    {"ONTARIO (Hamilton, Toronto)", "416"},
    {"ONTARIO (Kitchener, Windsor, London)", "519"},
    {"ONTARIO (North Bay, Sault St Marie)", "705"},
    {"ONTARIO (Ottawa)", "613"},
    {"OREGON (Portland, Eugene, Salem)", "503"},
    {"PENNSYLVANIA (Allentown, Philadelphia)", "215"},
    {"PENNSYLVANIA (Altoona, Erie)", "814"},
    {"PENNSYLVANIA (Harrisburg, Scranton)", "717"},
    {"PENNSYLVANIA (Pittsburgh)", "412"},
    {"PRINCE EDWARD ISLAND (Charlottetown)", "902"},
    {"PUERTO RICO (San Juan, Bayamon)", "809"},
    {"QUEBEC (Montreal)", "514"},
    {"QUEBEC (Quebec City)", "418"},
    {"QUEBEC (Sherbrooke)", "819"},
    {"RHODE ISLAND (Providence)", "401"},
    {"SASKATCHEWAN (Regina)", "306"},
    {"SOUTH CAROLINA (Columbia, Charleston)", "803"},
    {"SOUTH DAKOTA (Sioux Falls, Rapid City)", "605"},
    {"TENNESSEE (Knoxville, Nashville)", "615"},
    {"TENNESSEE (Dyersburg, Jackson, Memphis)", "901"},
    {"TEXAS (Abilene, El Paso, San Angelo)", "915"},
    {"TEXAS (Amarillo, Lubbock)", "806"},
    {"TEXAS (Arlington, Fort Worth, Waco)", "817"},
    {"TEXAS (Austin, San Antonio, Corpus Christi)", "512"},
    {"TEXAS (Dallas)", "214"},
    {"TEXAS (Galveston)", "409"},
    {"TEXAS (Houston)", "713"},
    {"UTAH (Salt Lake City, Provo)", "801"},
    {"VERMONT (Burlington)", "802"},
    {"VIRGINIA (Alexandria, Arlington, Roanoke)", "703"},
    {"VIRGINIA (Norfolk, Richmond,Virginia Beach)", "804"},
    {"VIRGIN ISLANDS (Charlotte Amalie)", "809"},
    {"WASHINGTON (Seattle, Tacoma, Vancouver)", "206"},
    {"WASHINGTON (Spokane, Yakima)", "509"},
    {"WASHINGTON D.C.", "202"},
    {"WEST VIRGINIA (Charleston, Huntington)", "304"},
    {"WISCONSIN (Ashland, Eau Claire, Wausau)", "715"},
    {"WISCONSIN (Green Bay, Milwaukee)", "414"},
    {"WISCONSIN (La Crosse, Madison)", "608"},
    {"WYOMING (Casper, Cheyenne)", "307"},
    {"YUKON (Whitehorse)", "403"},
};

// The groups as the DOS program stored them: 67 (first, last) pairs, one
// for each run of a region in the table above.
constexpr AreaGroup kAreaGroups[kAreaGroupCount] = {
    {1, 1},     {2, 2},     {3, 3},     {4, 4},     {5, 5},     {6, 6},     {7, 7},     {8, 20},    {21, 21},
    {22, 23},   {24, 24},   {25, 25},   {26, 29},   {30, 32},   {33, 33},   {34, 34},   {35, 40},   {41, 43},
    {44, 46},   {47, 48},   {49, 50},   {51, 52},   {53, 53},   {54, 54},   {55, 56},   {57, 59},   {60, 63},
    {64, 66},   {67, 67},   {68, 70},   {71, 71},   {72, 73},   {74, 74},   {75, 75},   {76, 76},   {77, 79},
    {80, 80},   {81, 89},   {90, 90},   {91, 92},   {93, 93},   {94, 94},   {95, 95},   {96, 99},   {100, 101},
    {102, 106}, {107, 107}, {108, 111}, {112, 112}, {113, 113}, {114, 116}, {117, 117}, {118, 118}, {119, 119},
    {120, 120}, {121, 122}, {123, 129}, {130, 130}, {131, 131}, {132, 133}, {134, 134}, {135, 136}, {137, 137},
    {138, 138}, {139, 141}, {142, 142}, {143, 143},
};

// Changes its own copy, so the stored place keeps its small letters for the screen while the
// search compares capitals.
std::string Capitals(std::string text) {
  // toupper is undefined for negative values other than EOF, and a plain char may be negative,
  // hence the unsigned char.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// Entries are appended in row order, which makes entries[n - 1] row n and keeps the group pairs
// pointing at the right places. Nothing is cached: each call copies all rows again, and the caller
// owns the result.
AreaCodeTables BuildAreaCodeTables() {
  AreaCodeTables tables;
  tables.entries.reserve(kAreaCodeCount);
  for (const RawAreaCode& raw : kAreaCodes) {
    std::string place = raw.place;
    // Pads short texts but would also cut long ones silently, so a place may have at most 43
    // characters. "BERMUDA" gains 36 blanks; "TEXAS (Austin, San Antonio, Corpus Christi)" fits
    // exactly. On the screen the place starts at column 3 and so ends at column 45, just before
    // the list's dividing line.
    place.resize(kAreaPlaceWidth, ' ');
    tables.entries.push_back({place, raw.code});
  }
  // The longest pair, {8, 20} for California, covers 13 entries, as many as the list has rows. The
  // lookup draws a group without checking its length, so a longer one would run past the list.
  tables.groups.assign(std::begin(kAreaGroups), std::end(kAreaGroups));
  return tables;
}

// Searching for blank and bracket together leaves no trailing blank: "ALASKA (Fairbanks,
// Anchorage)" has them at index 6 and gives "ALASKA".
std::string RegionName(const std::string& place) {
  std::string::size_type end = place.find(" (");
  // Without cities the name ends after the last non-blank: in "WASHINGTON D.C." that is index 14,
  // so end is 15. For a blank or empty text, npos + 1 wraps to 0 and the name is empty.
  if (end == std::string::npos) end = place.find_last_not_of(' ') + 1;
  return place.substr(0, end);
}

// A plain substring test on each entry, so text may match anywhere: "PORTLAND" gives 53 and 107,
// "809" gives 6, 21, 113 and 134. A small letter in text matches nothing, since only the entry's
// side is capitalised here.
std::vector<int> SearchAreaCodes(const AreaCodeTables& tables, const std::string& text) {
  std::vector<int> found;
  // find reports an empty text at position 0 of any string, so without this test the first 13
  // entries would count as matches.
  if (text.empty()) return found;
  for (int n = 1; n <= static_cast<int>(tables.entries.size()); ++n) {
    const AreaCode& entry = tables.Entry(n);
    // Joining place and code lets a text span both: " 809" matches BERMUDA through the last blank
    // of its padding.
    if ((Capitals(entry.place) + entry.code).find(text) == std::string::npos) continue;
    found.push_back(n);
    // The lookup gives each result its own row without counting them, so the limit has to hold
    // here. "CALIFORNIA" matches entries 8 to 20 and stops with the list exactly full.
    if (static_cast<int>(found.size()) == kAreaListRows) break;
  }
  return found;
}

}  // namespace accessories
