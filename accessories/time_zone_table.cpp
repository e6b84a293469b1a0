// The time-zone table. The order and the spellings are those of the DOS
// program's table ("BINGHAMTOM", "NIAGRA FALLS", ANNAPOLIS before ANN ARBOR),
// kept because the lookup lists its matches in table order.
#include "accessories/time_zone_table.h"

namespace accessories {

namespace {

// One row of the constant table: a pointer and a letter, so that the whole array can be constexpr.
// TimeZoneCity owns a std::string, so BuildTimeZoneTable makes those at run time from these rows.
struct RawCity {
  // A string literal, alive for the whole run. It has to be in capitals, because the lookup turns
  // typed letters into capitals and SearchTimeZones compares byte for byte.
  const char* city;
  // One of the letters that ZoneText knows, or E. A letter outside that set raises no error; the
  // city is simply shown as Eastern.
  char zone;
};

// The array size and the rows have to change together: a row too many does not compile, while a
// row too few leaves a null city at the end, from which no std::string can be made. A name may
// take 25 characters, as "NEW CASTLE, NEW BRUNSWICK" does: written from column 2 it ends in column
// 26, just before the zone text at column 28. The lookup accepts letters and blanks but no comma,
// so cities of one name, such as the two AUGUSTA rows, are listed together and told apart by their
// state.
constexpr RawCity kCities[kTimeZoneCount] = {
    // A
    {"ABILENE, TX", 'C'},
    {"AKRON, OH", 'E'},
    {"ALBANY, NY", 'E'},
    {"ALBUQUERQUE, NM", 'M'},
    {"ALEXANDRIA, VA", 'C'},
    {"ALLENTOWN, PA", 'E'},
    {"ALTOONA, PA", 'E'},
    {"AMARILLO, TX", 'C'},
    {"ANCHORAGE, AK", 'K'},
    {"ANDERSON, IN", 'E'},
    {"ANNAPOLIS, MD", 'E'},
    {"ANN ARBOR, MI", 'E'},
    {"APPLETON, WI", 'C'},
    {"ARLINGTON, VA", 'E'},
    {"ASHEVILLE, NC", 'E'},
    {"ASHLAND, KY", 'E'},
    {"ATLANTA, GA", 'E'},
    {"ATLANTIC CITY, NJ", 'E'},
    {"AUGUSTA, GA", 'E'},
    {"AUGUSTA, ME", 'E'},
    {"AUSTIN, TX", 'C'},
    // B
    {"BAKERSFIELD, CA", 'P'},
    {"BALTIMORE, MD", 'E'},
    {"BANGOR, ME", 'E'},
    {"BARRE, VT", 'E'},
    {"BATON ROUGE, LA", 'C'},
    {"BEAUMONT, TX", 'C'},
    {"BETHLEHEM, PA", 'E'},
    {"BETTENDORF, IA", 'C'},
    {"BEVERLY HILLS, CA", 'P'},
    {"BILLINGS, MT", 'M'},
    {"BILOXI, MS", 'C'},
    {"BINGHAMTOM, NY", 'E'},
    {"BIRMINGHAM, AL", 'C'},
    {"BISMARCK, ND", 'C'},
    {"BLOOMINGTON, IN", 'E'},
    {"BOISE, ID", 'M'},
    {"BOSTON, MA", 'E'},
    {"BOWLING GREEN, KY", 'C'},
    {"BRIDGEPORT, CT", 'E'},
    {"BRISTOL, TN", 'E'},
    {"BUFFALO, NY", 'E'},
    {"BURLINGTON, VT", 'E'},
    {"BUTTE, MT", 'M'},
    // C
    {"CALGARY, ALBERTA", 'M'},
    {"CANTON, OH", 'E'},
    {"CARSON CITY, NV", 'P'},
    {"CASPER, WY", 'M'},
    {"CEDAR RAPIDS, IA", 'C'},
    {"CHAMPAIGN, IL", 'C'},
    {"CHAPEL HILL, NC", 'E'},
    {"CHARLESTON, SC", 'E'},
    {"CHARLESTON, WV", 'E'},
    {"CHARLOTTE, NC", 'E'},
    {"CHARLOTTE AMALIE, VI", 'F'},
    {"CHARLOTTESVILLE, VA", 'E'},
    {"CHATTANOOGA, TN", 'C'},
    {"CHEYENNE, WY", 'M'},
    {"CHICAGO, IL", 'C'},
    {"CINCINNATI, OH", 'E'},
    {"CLEVELAND, OH", 'E'},
    {"COLORADO SPRINGS, CO", 'M'},
    {"COLUMBIA, MO", 'C'},
    {"COLUMBIA, SC", 'E'},
    {"COLUMBUS, GA", 'E'},
    {"COLUMBUS, OH", 'E'},
    {"CONCORD, NH", 'E'},
    {"CORPUS CHRISTI, TX", 'C'},
    {"COUNCIL BLUFFS, IA", 'C'},
    {"COVINGTON, KY", 'E'},
    // D
    {"DALLAS, TX", 'C'},
    {"DAVENPORT, IA", 'C'},
    {"DAYTON, OH", 'E'},
    {"DECATUR, IL", 'C'},
    {"DENVER, CO", 'M'},
    {"DES MOINES, IA", 'C'},
    {"DETROIT, MI", 'E'},
    {"DOVER, DE", 'E'},
    {"DULUTH, MN", 'C'},
    {"DURHAM, NC", 'E'},
    // E
    {"EDMONTON, ALBERTA", 'M'},
    {"ELKHART, IN", 'E'},
    {"ELMIRA, NY", 'E'},
    {"EL PASO, TX", 'M'},
    {"ERIE, PA", 'E'},
    {"EUGENE, OR", 'P'},
    {"EVANSVILLE, IN", 'E'},
    // F
    {"FAIRBANKS, AK", 'K'},
    {"FALL RIVER, MA", 'E'},
    {"FARGO, ND", 'C'},
    {"FLAGSTAFF, AZ", 'M'},
    {"FLINT, MI", 'E'},
    {"FORT LAUDERDALE, FL", 'E'},
    {"FORT MYERS, FL", 'E'},
    {"FORT SMITH, AR", 'C'},
    {"FORT WAYNE, IN", 'E'},
    {"FORT WORTH, TX", 'C'},
    {"FRANKFORT, KY", 'E'},
    {"FRESNO, CA", 'P'},
    // G
    {"GALVESTON, TX", 'C'},
    {"GANDER, NEWFOUNDLAND", 'F'},
    {"GRAND FORKS, ND", 'C'},
    {"GRAND RAPIDS, MI", 'E'},
    {"GREAT FALLS, MT", 'M'},
    {"GREEN BAY, WI", 'C'},
    {"GREENSBORO, NC", 'E'},
    {"GREENVILLE, SC", 'E'},
    {"GULFPORT, MS", 'C'},
    // H
    {"HAGERSTOWN, MD", 'E'},
    {"HALIFAX, NOVA SCOTIA", 'F'},
    {"HAMILTON, ONTARIO", 'E'},
    {"HAMPTON, VA", 'E'},
    {"HARRISBURG, PA", 'E'},
    {"HARTFORD, CT", 'E'},
    {"HELENA, MT", 'M'},
    {"HONOLULU, HI", 'H'},
    {"HOT SPRINGS, AR", 'C'},
    {"HOUSTON, TX", 'C'},
    {"HUNTINGTON, WV", 'E'},
    {"HUNTSVILLE, AL", 'C'},
    // I
    {"IDAHO FALLS, ID", 'M'},
    {"INDIANAPOLIS, IN", 'E'},
    // J
    {"JACKSON, MS", 'C'},
    {"JACKSONVILLE, FL", 'E'},
    {"JEFFERSON CITY, MO", 'C'},
    {"JOHNSON CITY, TN", 'E'},
    {"JOHNSTOWN, PA", 'E'},
    {"JOPLIN, MO", 'C'},
    {"JUNEAU, AK", 'K'},
    // K
    {"KALAMAZOO, MI", 'E'},
    {"KANSAS CITY, KS", 'C'},
    {"KANSAS CITY, MO", 'C'},
    {"KENOSHA, WI", 'C'},
    {"KINGSPORT, TN", 'E'},
    {"KNOXVILLE, TN", 'E'},
    // L
    {"LAFAYETTE, IN", 'E'},
    {"LAFAYETTE, LA", 'C'},
    {"LAKE TAHOE, CA", 'P'},
    {"LAKELAND, FL", 'E'},
    {"LANCASTER, PA", 'E'},
    {"LANSING, MI", 'E'},
    {"LAREDO, TX", 'C'},
    {"LAS CRUCES, NM", 'M'},
    {"LAS VEGAS, NV", 'P'},
    {"LAWRENCE, MA", 'E'},
    {"LAWTON, OK", 'C'},
    {"LEXINGTON, KY", 'E'},
    {"LINCOLN, NE", 'C'},
    {"LITTLE ROCK, AR", 'C'},
    {"LONDON, ONTARIO", 'E'},
    {"LOS ANGELES, CA", 'P'},
    {"LOUISVILLE, KY", 'E'},
    {"LOWELL, MA", 'E'},
    {"LUBBOCK, TX", 'C'},
    // M
    {"MACON, GA", 'E'},
    {"MADISON, WI", 'C'},
    {"MANCHESTER, NH", 'E'},
    {"MASSILLON, OH", 'E'},
    {"MCALLEN, TX", 'C'},
    {"MELBOURNE, FL", 'E'},
    {"MEMPHIS, TN", 'C'},
    {"MEXICO CITY, MX", 'C'},
    {"MIAMI BEACH, FL", 'E'},
    {"MIAMI, FL", 'E'},
    {"MILWAUKEE, WI", 'C'},
    {"MINNEAPOLIS, MN", 'C'},
    {"MISSOULA, MT", 'M'},
    {"MOBILE, AL", 'C'},
    {"MOLINE, IL", 'C'},
    {"MONROE, LA", 'C'},
    {"MONTEREY, CA", 'P'},
    {"MONTGOMERY, AL", 'C'},
    {"MONTPELIER, VT", 'E'},
    {"MONTREAL, QUEBEC", 'E'},
    {"MUNCIE, IN", 'E'},
    // N
    {"NASHUA, NH", 'E'},
    {"NASHVILLE, TN", 'C'},
    {"NASSAU, BAHAMAS", 'E'},
    {"NEW BEDFORD, MA", 'E'},
    {"NEW CASTLE, NEW BRUNSWICK", 'F'},
    {"NEW HAVEN, CT", 'E'},
    {"NEW ORLEANS, LA", 'C'},
    {"NEWPORT NEWS, VA", 'E'},
    {"NEW YORK, NY", 'E'},
    {"NEWARK, NJ", 'E'},
    {"NIAGRA FALLS, NY", 'E'},
    {"NORFOLK, VA", 'E'},
    {"NORMAN, OK", 'C'},
    // O
    {"OAKLAND, CA", 'P'},
    {"ODESSA, TX", 'C'},
    {"OGDEN, UT", 'M'},
    {"OKLAHOMA CITY, OK", 'C'},
    {"OLYMPIA, WA", 'P'},
    {"OMAHA, NE", 'C'},
    {"ORLANDO, FL", 'E'},
    {"OSHKOSH, WI", 'C'},
    {"OTTAWA, ONTARIO", 'E'},
    {"OWENSBORO, KY", 'C'},
    // P
    {"PALM SPRINGS, CA", 'P'},
    {"PEORIA, IL", 'C'},
    {"PETERSBURG, VA", 'E'},
    {"PHILADELPHIA, PA", 'E'},
    {"PHOENIX, AZ", 'M'},
    {"PIERRE, SD", 'C'},
    {"PINE BLUFF, AR", 'C'},
    {"PITTSBURGH, PA", 'E'},
    {"POCATELLO, ID", 'M'},
    {"PORTLAND, ME", 'E'},
    {"PORTLAND, OR", 'P'},
    {"PORTSMOUTH, VA", 'E'},
    {"PROVIDENCE, RI", 'E'},
    {"PROVO, UT", 'M'},
    {"PUEBLO, CO", 'M'},
    // Q
    {"QUEBEC, QUEBEC", 'E'},
    // R
    {"RACINE, WI", 'C'},
    {"RALEIGH, NC", 'E'},
    {"RAPID CITY, SD", 'M'},
    {"READING, PA", 'E'},
    {"REGINA, SASKATCHEWAN", 'E'},
    {"RENO, NV", 'P'},
    {"RICHMOND, VA", 'E'},
    {"RIVERSIDE, CA", 'P'},
    {"ROANOKE, VA", 'E'},
    {"ROCHESTER, MN", 'C'},
    {"ROCHESTER, NY", 'E'},
    {"ROCKFORD, IL", 'C'},
    {"ROCK ISLAND, IL", 'C'},
    // S
    {"SACRAMENTO, CA", 'P'},
    {"SAGINAW, MI", 'E'},
    {"ST JOHN, NEW BRUNSWICK", 'F'},
    {"ST JOSEPH, MO", 'C'},
    {"ST LOUIS, MO", 'C'},
    {"ST PAUL, MN", 'C'},
    {"ST PETERSBURG, FL", 'E'},
    {"SALEM, OR", 'P'},
    {"SALT LAKE CITY, UT", 'M'},
    {"SAN ANTONIO, TX", 'C'},
    {"SAN BERNADINO, CA", 'P'},
    {"SAN DIEGO, CA", 'P'},
    {"SAN FRANCISCO, CA", 'P'},
    {"SAN JOSE, CA", 'P'},
    {"SAN JUAN, PR", 'F'},
    {"SANTA BARBARA, CA", 'P'},
    {"SANTA FE, NM", 'M'},
    {"SARASOTA, FL", 'E'},
    {"SASKATOON, SASKATCHEWAN", 'C'},
    {"SAVANNAH, GA", 'E'},
    {"SCHENECTADY, NY", 'E'},
    {"SCRANTON, PA", 'E'},
    {"SEATTLE, WA", 'P'},
    {"SHREVEPORT, LA", 'C'},
    {"SIOUX FALLS, SD", 'C'},
    {"SOUTH BEND, IN", 'E'},
    {"SPARTANBURG, SC", 'E'},
    {"SPOKANE, WA", 'P'},
    {"SPRINGFIELD, IL", 'C'},
    {"SPRINGFIELD, MA", 'E'},
    {"SPRINGFIELD, MO", 'C'},
    {"SPRINGFIELD, OH", 'E'},
    {"STOCKTON, CA", 'P'},
    {"STRATFORD, CT", 'E'},
    {"SUDBURY, ONTARIO", 'E'},
    {"SYRACUSE, NY", 'E'},
    // T
    {"TACOMA, WA", 'P'},
    {"TALLAHASSEE, FL", 'E'},
    {"TAMPA, FL", 'E'},
    {"TERRE HAUTE, IN", 'E'},
    {"THUNDER BAY, ONTARIO", 'E'},
    {"TITUSVILLE, FL", 'E'},
    {"TOLEDO, OH", 'E'},
    {"TOPEKA, KS", 'C'},
    {"TORONTO, ONTARIO", 'E'},
    {"TRENTON, NJ", 'E'},
    {"TUCSON, AZ", 'M'},
    {"TULSA, OK", 'C'},
    {"TUSCALOOSA, AL", 'C'},
    {"TWIN FALLS, ID", 'M'},
    // U
    {"URBANA, IL", 'C'},
    {"UTICA, NY", 'E'},
    // V
    {"VANCOUVER, WA", 'P'},
    {"VANCOUVER, BC", 'P'},
    {"VICTORIA, BC", 'P'},
    {"VINELAND, NJ", 'E'},
    {"VIRGINIA BEACH, VA", 'E'},
    // W
    {"WACO, TX", 'C'},
    {"WARREN, MI", 'E'},
    {"WARREN, OH", 'E'},
    {"WASHINGTON D.C.", 'E'},
    {"WATERBURY, CT", 'E'},
    {"WEST PALM BEACH, FL", 'E'},
    {"WEST CHESTER, PA", 'E'},
    {"WHEELING, WV", 'E'},
    {"WICHITA, KS", 'C'},
    {"WICHITA FALLS, TX", 'C'},
    {"WILKES-BARRE, PA", 'E'},
    {"WILMINGTON, DE", 'E'},
    {"WINDSOR, ONTARIO", 'E'},
    {"WINNIPEG, MANITOBA", 'C'},
    {"WINSTON-SALEM, NC", 'E'},
    {"WINTER HAVEN, FL", 'E'},
    {"WORCESTER, MA", 'E'},
    // Y
    {"YORK, PA", 'E'},
    {"YOUNGSTOWN, OH", 'E'},
    {"YUMA, AZ", 'M'},
};

}  // namespace

// Copies kCities row by row without sorting or filtering, so index i of the result is row i of the
// constant table. The indexes from SearchTimeZones hold for a table with this same order. The
// caller owns the vector, and changing it leaves the constant rows alone.
std::vector<TimeZoneCity> BuildTimeZoneTable() {
  std::vector<TimeZoneCity> table;
  // The final size is known, so the vector gets its memory once instead of moving its strings
  // while it grows.
  table.reserve(kTimeZoneCount);
  // The braces build a TimeZoneCity, whose std::string copies the characters that the row points
  // to.
  for (const RawCity& raw : kCities) table.push_back({raw.city, raw.zone});
  return table;
}

// Each text has the zone's name padded to nine characters and then two for the hours, so the signs
// stand below one another in a list. Written at column 28, the sign falls in column 37 and the
// digit in column 38, inside the 38 blanks from column 2 with which the lookup clears a row. A new
// text has to keep the 11 characters. The hours are fixed text, read as the difference from
// Eastern: at noon Eastern, "PACIFIC  -3" means 9 in the morning.
std::string ZoneText(char zone) {
  switch (zone) {
    case 'C': return "CENTRAL  -1";
    case 'M': return "MOUNTAIN -2";
    case 'P': return "PACIFIC  -3";
    case 'K': return "ALASKA   -4";
    case 'H': return "HAWAII   -5";
    case 'F': return "ATLANTIC +1";
    // 'E' has no case of its own and arrives here, with four blanks in place of the hours because
    // its difference is zero. Small letters end here too: ZoneText('c') gives Eastern, not
    // Central.
    default: return "EASTERN    ";
  }
}

// The array is built on the first call and kept for the rest of the run, so the returned reference
// stays valid. The lookup has to draw its box before it writes these texts: the last one puts the
// mark at row 6, column 6, inside the box, and drawing the box's blank middle row afterwards would
// wipe it out. That place is also where the lookup prints the typed text, so the two positions
// must change together.
const std::array<ScreenText, 9>& TimeZoneScreenTexts() {
  // The DOS program stored each row one higher and wrote it at that row
  // minus 1; the rows here are the ones written.
  static const std::array<ScreenText, 9> texts = {{
      {15, 1, 3, "Type in the first few characters of"},
      {15, 2, 3, "the city name you are searching for."},
      {15, 3, 11, "Press"},
      {11, 3, 17, "Escape"},
      {15, 3, 24, "to exit."},
      {11, 8, 29, "TIME ZONE "},
      {11, 9, 9, "CITY NAME          +/- EASTERN"},
      {14, 10, 1, std::string(39, '\xC4')},
      {31, 6, 6, "_"},
  }};
  // The heading in row 9 starts at column 9, and its "+/-" falls in column 28, right above the
  // zone texts; moving one column means moving the other.
  return texts;
}

// Walks the table from the front and collects the index of each city whose first bytes equal the
// prefix, so the result is in rising order. "AL" gives 2, 3, 4, 5 and 6, from ALBANY to ALTOONA.
// Case counts: "al" finds nothing, so the caller has to pass capitals.
std::vector<int> SearchTimeZones(const std::vector<TimeZoneCity>& table, const std::string& prefix) {
  std::vector<int> found;
  // An empty prefix would compare equal to every city and return the first 13 rows, ABILENE to
  // APPLETON.
  if (prefix.empty()) return found;
  // The scan goes on after a mismatch, because matches need not be neighbours. For "NEW " with its
  // blank, NEWPORT NEWS stands between NEW ORLEANS and NEW YORK, and stopping there would lose NEW
  // YORK.
  for (int i = 0; i < static_cast<int>(table.size()); ++i) {
    // compare cuts the length at the city's end, so a prefix longer than the name is just unequal
    // and reads nothing past it.
    if (table[i].city.compare(0, prefix.size(), prefix) != 0) continue;
    found.push_back(i);
    // The lookup writes one row for each index without a check of its own, so this limit keeps the
    // list within its 13 rows. "S" fills them from SACRAMENTO to SAN FRANCISCO; SAN JOSE appears
    // once more letters are typed.
    if (static_cast<int>(found.size()) == kTimeZoneResultRows) break;
  }
  // With no match this is empty, and the lookup's result rows stay blank.
  return found;
}

}  // namespace accessories
