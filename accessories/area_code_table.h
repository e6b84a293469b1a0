// The area-code lookup's data: 143 places with their area codes, grouped
// into the 67 regions the lookup pages through, and the search over them.
#pragma once

#include <string>
#include <vector>

namespace accessories {

inline constexpr int kAreaCodeCount = 143;
inline constexpr int kAreaGroupCount = 67;
inline constexpr int kAreaPlaceWidth = 43;
// Rows of the lookup's list, and so the most matches a search shows.
inline constexpr int kAreaListRows = 13;

struct AreaCode {
  std::string place;  // region in capitals, maybe " (cities)"; blank padded to 43
  std::string code;   // 3 digits
};

// A run of consecutive entries of one region, 1-based entry numbers.
struct AreaGroup {
  int first = 0;
  int last = 0;
  bool operator==(const AreaGroup&) const = default;
};

struct AreaCodeTables {
  std::vector<AreaCode> entries;  // entries[n - 1] is entry n
  std::vector<AreaGroup> groups;  // groups[g - 1] is group g
  const AreaCode& Entry(int n) const { return entries[n - 1]; }
  const AreaGroup& Group(int g) const { return groups[g - 1]; }
};

// Builds both tables afresh from the program's data.
AreaCodeTables BuildAreaCodeTables();

// The region name of a place text: the text before " (", else all of it
// without its padding.
std::string RegionName(const std::string& place);

// Entry numbers, in table order, whose capitalised place text (padding
// included) followed by the code contains text, which the caller gives in
// capitals; at most 13. An empty text finds nothing.
std::vector<int> SearchAreaCodes(const AreaCodeTables& tables, const std::string& text);

}  // namespace accessories
