// The time-zone table: its shape, the zone texts and the prefix search.
#include "accessories/time_zone_table.h"

#include <gtest/gtest.h>

#include <map>

namespace accessories {
namespace {

TEST(TimeZoneTable, HasEveryCityWithItsZone) {
  std::vector<TimeZoneCity> table = BuildTimeZoneTable();
  ASSERT_EQ(table.size(), 304u);
  std::map<char, int> per_zone;
  for (const TimeZoneCity& entry : table) {
    ++per_zone[entry.zone];
    EXPECT_LE(entry.city.size(), 25u) << entry.city;
    for (char c : entry.city)
      EXPECT_TRUE((c >= 'A' && c <= 'Z') || c == ' ' || c == ',' || c == '.' || c == '-') << entry.city;
  }
  // The whole map is compared, so a zone letter outside these seven fails as well as a wrong
  // count. The counts add up to the 304 entries.
  EXPECT_EQ(per_zone, (std::map<char, int>{{'E', 149}, {'C', 88}, {'P', 29}, {'M', 28}, {'F', 6}, {'K', 3}, {'H', 1}}));
  EXPECT_EQ(table.front().city, "ABILENE, TX");
  EXPECT_EQ(table.back().city, "YUMA, AZ");
}

TEST(TimeZoneTable, ZoneTextsGiveTheHoursFromEastern) {
  // The texts are padded to 11 characters, which keeps the hours in one column on the screen. The
  // unknown letter X gives the Eastern text.
  const std::pair<char, const char*> cases[] = {
      {'E', "EASTERN    "}, {'C', "CENTRAL  -1"}, {'M', "MOUNTAIN -2"}, {'P', "PACIFIC  -3"},
      {'K', "ALASKA   -4"}, {'H', "HAWAII   -5"}, {'F', "ATLANTIC +1"}, {'X', "EASTERN    "},
  };
  for (const auto& [zone, text] : cases) EXPECT_EQ(ZoneText(zone), text) << zone;
}

std::vector<std::string> Found(const std::string& prefix) {
  // The table is built on the first call and shared by the later ones. SearchTimeZones returns
  // indexes into it, so the search and the lookup must use the same table.
  static const std::vector<TimeZoneCity> table = BuildTimeZoneTable();
  std::vector<std::string> cities;
  for (int i : SearchTimeZones(table, prefix)) cities.push_back(table[i].city + " " + ZoneText(table[i].zone));
  return cities;
}

TEST(TimeZoneSearch, ListsTheCitiesBeginningWithTheTextInTableOrder) {
  struct Case {
    const char* prefix;
    std::vector<std::string> cities;
  };
  // The order is the table's own, not strict character order: NEWPORT NEWS comes before NEW YORK.
  // A blank in the prefix counts, so "NEW Y" leaves one city. An empty prefix finds nothing rather
  // than everything.
  const Case cases[] = {
      {"NEW",
       {"NEW BEDFORD, MA EASTERN    ", "NEW CASTLE, NEW BRUNSWICK ATLANTIC +1", "NEW HAVEN, CT EASTERN    ",
        "NEW ORLEANS, LA CENTRAL  -1", "NEWPORT NEWS, VA EASTERN    ", "NEW YORK, NY EASTERN    ",
        "NEWARK, NJ EASTERN    "}},
      {"ANN", {"ANNAPOLIS, MD EASTERN    ", "ANN ARBOR, MI EASTERN    "}},
      {"HON", {"HONOLULU, HI HAWAII   -5"}},
      {"WASH", {"WASHINGTON D.C. EASTERN    "}},
      {"NEW Y", {"NEW YORK, NY EASTERN    "}},
      {"XYZ", {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Found(c.prefix), c.cities) << c.prefix;
}

TEST(TimeZoneSearch, KeepsTheFirstThirteenMatches) {
  std::vector<std::string> found = Found("C");
  // This must stop the test on failure, since front and back need a list that is not empty.
  ASSERT_EQ(found.size(), 13u);
  EXPECT_EQ(found.front(), "CALGARY, ALBERTA MOUNTAIN -2");
  EXPECT_EQ(found.back(), "CHATTANOOGA, TN CENTRAL  -1");
}

}  // namespace
}  // namespace accessories
