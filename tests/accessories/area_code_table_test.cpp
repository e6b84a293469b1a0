// The area-code table: its shape, its region groups and the search.
#include "accessories/area_code_table.h"

#include <gtest/gtest.h>

#include <cctype>

namespace accessories {
namespace {

TEST(AreaCodeTable, HasEveryEntryAtItsFixedWidths) {
  AreaCodeTables tables = BuildAreaCodeTables();
  // Stops the test on a wrong count, since Entry counts from 1 and Entry(143) below needs the last
  // entry to be there.
  ASSERT_EQ(tables.entries.size(), 143u);
  for (const AreaCode& entry : tables.entries) {
    EXPECT_EQ(entry.place.size(), 43u) << entry.place;
    EXPECT_NE(entry.place.front(), ' ');
    ASSERT_EQ(entry.code.size(), 3u) << entry.place;
    // The cast keeps a negative char out of isdigit, whose behaviour is undefined for one.
    for (char c : entry.code) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c))) << entry.place;
  }
  // The text has 40 characters, so three blanks pad it to 43; the FLORIDA entry fills all 43
  // without padding.
  EXPECT_EQ(tables.Entry(1).place, "ALABAMA (Birmingham, Mobile, Huntsville)   ");
  EXPECT_EQ(tables.Entry(26).place, "FLORIDA (Daytona, Jacksonville,Tallahassee)");
  EXPECT_EQ(tables.Entry(143).place.substr(0, 18), "YUKON (Whitehorse)");
  EXPECT_EQ(tables.Entry(143).code, "403");
}

TEST(AreaCodeTable, GroupsAreExactlyTheRunsOfEachRegion) {
  AreaCodeTables tables = BuildAreaCodeTables();
  std::vector<AreaGroup> runs;
  // Rebuilds the groups from the names alone: entry 8 opens the run {8, 8} and each further
  // CALIFORNIA entry moves its last, up to {8, 20}. The n > 1 test keeps Entry(0) from being asked
  // for.
  for (int n = 1; n <= kAreaCodeCount; ++n) {
    if (n > 1 && RegionName(tables.Entry(n).place) == RegionName(tables.Entry(n - 1).place))
      runs.back().last = n;
    else
      runs.push_back({n, n});
  }
  EXPECT_EQ(runs.size(), 67u);
  EXPECT_EQ(tables.groups, runs);
}

TEST(AreaCodeTable, RegionNameIsTheTextBeforeTheCities) {
  AreaCodeTables tables = BuildAreaCodeTables();
  EXPECT_EQ(RegionName(tables.Entry(86).place), "NEW YORK");
  EXPECT_EQ(RegionName(tables.Entry(6).place), "BERMUDA");
  // The name keeps its second word, which sets it apart from the region WASHINGTON.
  EXPECT_EQ(RegionName(tables.Entry(137).place), "WASHINGTON D.C.");
  EXPECT_EQ(RegionName(tables.Entry(135).place), "WASHINGTON");
}

TEST(AreaCodeTable, TheLargestGroupFillsTheListExactly) {
  AreaCodeTables tables = BuildAreaCodeTables();
  int largest = 0, which = 0;
  for (int g = 1; g <= kAreaGroupCount; ++g) {
    // Both ends belong to the group, hence the + 1: CALIFORNIA's 8 to 20 makes 13 rows.
    int size = tables.Group(g).last - tables.Group(g).first + 1;
    if (size > largest) largest = size, which = g;
  }
  EXPECT_EQ(largest, kAreaListRows);
  EXPECT_EQ(RegionName(tables.Entry(tables.Group(which).first).place), "CALIFORNIA");
}

// The entries stand in the order the search gives them, since the vectors are compared element by
// element.
struct SearchCase {
  const char* text;
  std::vector<int> entries;
};

TEST(AreaCodeSearch, MatchesPlacesCitiesAndCodes) {
  const SearchCase cases[] = {
      {"205", {1}},
      {"403", {3, 94, 143}},
      // The cities are searched too, and only 13 matches are kept.
      {"NEW", {51, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86}},
      {"VIRGIN", {132, 133, 134, 138}},
      // The padding belongs to the text, the code follows it.
      {"ALABAMA", {1}},
      {")   205", {1}},
      {")    205", {}},
      {"ZZ", {}},
      {"", {}},
  };
  AreaCodeTables tables = BuildAreaCodeTables();
  for (const SearchCase& c : cases) EXPECT_EQ(SearchAreaCodes(tables, c.text), c.entries) << c.text;
}

TEST(AreaCodeSearch, ComparesWithThePlaceInCapitals) {
  AreaCodeTables tables = BuildAreaCodeTables();
  // "Anchorage" is written in small letters in the table.
  EXPECT_EQ(SearchAreaCodes(tables, "ANCHORAGE"), std::vector<int>{2});
  // The search text is compared as it stands, so a caller has to turn it into capitals first.
  EXPECT_TRUE(SearchAreaCodes(tables, "Anchorage").empty());
}

}  // namespace
}  // namespace accessories
