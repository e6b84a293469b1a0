// The typed-search box that the area-code and time-zone lookups share: a
// double-lined box with the text typed so far and a blinking "_" after it,
// all in dialog window 1.
#pragma once

#include <string>

namespace accessories {

// Longest search text the box holds.
inline constexpr int kSearchTextMax = 29;

// The 33-column box of three rows, its top-left corner at (row, col).
void DrawSearchBox(int row, int col);

// The search text at (row, col), followed by the blinking cursor mark; after
// a character was dropped, a blank behind the mark erases the old last
// character. Refreshes the screen.
void ShowSearchText(int row, int col, const std::string& text, bool dropped);

}  // namespace accessories
