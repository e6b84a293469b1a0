// The time-zone lookup's data: 304 North American cities with the letter of
// their time zone, the zone texts, the lookup's fixed screen texts, and the
// prefix search over the cities.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace accessories {

inline constexpr int kTimeZoneCount = 304;
inline constexpr int kCityWidth = 25;
// Result rows of the lookup, and so the most matches a search shows.
inline constexpr int kTimeZoneResultRows = 13;

struct TimeZoneCity {
  std::string city;  // "NAME, STATE" in capitals, at most 25 characters
  char zone = 'E';   // E, C, M, P, K, H or F
};

// A text the lookup writes when it opens (rows and columns in its window).
struct ScreenText {
  int color = 0;
  int row = 0;
  int col = 0;
  std::string text;  // code page 437
};

// Builds the table afresh from the program's data.
std::vector<TimeZoneCity> BuildTimeZoneTable();

// The 11-character zone text with its hours from Eastern time; Eastern for
// any letter that is not a known zone.
std::string ZoneText(char zone);

// The nine texts in the order they are written; the last is the cursor mark.
const std::array<ScreenText, 9>& TimeZoneScreenTexts();

// Indexes (0-based, table order) of the cities that begin with prefix; at
// most 13. An empty prefix finds nothing.
std::vector<int> SearchTimeZones(const std::vector<TimeZoneCity>& table, const std::string& prefix);

}  // namespace accessories
