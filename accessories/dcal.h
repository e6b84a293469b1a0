// DCAL: lays one month, title and weekday grid included, into the image of
// an 80-column text screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace accessories {

// Cells of an 80-column screen image: row r, column c (1-based) at
// (r - 1) x 80 + c - 1; low byte the character, high byte the attribute.
using CalendarImage = std::array<uint16_t, 2011>;

// Draws the month of dateText (mm-dd-yy or mm-dd-yyyy; month from its
// start, year from its 7th character, 1900 added below 100) into the image.
// A text shorter than 8 characters means the system date.
void DrawCalendar(CalendarImage& image, const std::string& dateText);

// Where DrawCalendar puts the title and the day of week w (0 to 5),
// weekday d (0 Sunday to 6).
inline constexpr int kTitleRow = 6, kTitleCol = 44;
inline constexpr int DayRow(int w) { return 10 + 2 * w; }
inline constexpr int DayCol(int d) { return 44 + 5 * d; }

}  // namespace accessories
