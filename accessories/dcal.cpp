// DCAL: the box, the title, the weekday header and the six weeks of a month
// with the days of the months before and after, in the colours below.
#include "accessories/dcal.h"

#include <cstdio>

#include "accessories/dater2a.h"
#include "core/cp437_text.h"
#include "window/date_time.h"
#include "window/video.h"

namespace accessories {
namespace {

// The decimal digits of text from position at (0-based); 0 if none.
long NumberAt(const std::string& text, size_t at) {
  // Digits stop being taken once n reaches 100000, so a long run of them can't overflow. In
  // "07-04-92" position 6 gives 92.
  long n = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9' && n < 100000; ++at) n = n * 10 + (text[at] - '0');
  return n;
}

int Attr(int fg, int bg) {
  int attr = 0;
  window::MakeAttr(fg, bg, attr);
  return attr;
}

void Write(CalendarImage& image, const std::string& text, int row, int col, int attr) {
  window::VideoWrite(image.data(), 0, text, row, col, attr);
}

void DrawBox(CalendarImage& image) {
  int attr = Attr(5, 0);
  std::string line;
  for (int i = 0; i < 34; ++i) line += "─";
  Write(image, core::Cp437Text("┌" + line + "┐"), 5, 43, attr);
  Write(image, core::Cp437Text("├" + line + "┤"), 8, 43, attr);
  Write(image, core::Cp437Text("└" + line + "┘"), 22, 43, attr);
  std::string side = core::Cp437Text("│" + std::string(34, ' ') + "│");
  // Row 8 already holds the divider, which a side line would overwrite. The 34 blanks between the
  // sides clear the inside, so the box has to be drawn before the title and the grid.
  for (int row = 6; row <= 21; ++row)
    if (row != 8) Write(image, side, row, 43, attr);
}

void DrawTitle(CalendarImage& image, int month, long year) {
  std::string name(9, ' ');
  int len = 0;
  window::MonthName(name, len, month);
  std::string title(34, ' ');
  std::string text = name.substr(0, len) + " " + std::to_string(year);
  // For "July 1992" len is 4, so the text starts at 17 - 5 - 1 = 11 in the 34 blanks, which is
  // image column 55. It replaces as many blanks as it has characters, which keeps the title's
  // width.
  title.replace(17 - (len + 6) / 2 - 1, text.size(), text);
  title.resize(34);
  Write(image, title, kTitleRow, kTitleCol, Attr(11, 5));
}

void DrawGrid(CalendarImage& image) {
  Write(image, " Su   Mo   Tu   We   Th   Fr   Sa ", 7, 44, Attr(1, 7));
  int attr = Attr(5, 1);
  Write(image, core::Cp437Text("────┬────┬────┬────┬────┬────┬────"), 9, 44, attr);
  // Four blanks and a bar make up the 5-column step of DayCol, so the 4-character day cells
  // written later leave the bars standing.
  for (int w = 0; w < 6; ++w) Write(image, core::Cp437Text("    │    │    │    │    │    │    "), DayRow(w), 44, attr);
  for (int w = 0; w < 5; ++w)
    Write(image, core::Cp437Text("────┼────┼────┼────┼────┼────┼────"), DayRow(w) + 1, 44, attr);
  Write(image, core::Cp437Text("────┴────┴────┴────┴────┴────┴────"), 21, 44, attr);
}

// The day as a 4-character cell: right-aligned in 3, then a blank.
std::string DayCell(int day) {
  char buf[8];
  // ShowMonth in calendar.cpp reads two characters from DayCol(d) + 1, so the last digit must stay
  // in the third place: 7 becomes "  7 ".
  std::snprintf(buf, sizeof buf, "%3d ", day % 1000);
  return buf;
}

}  // namespace

void DrawCalendar(CalendarImage& image, const std::string& dateText) {
  std::string date = dateText.size() < 8 ? window::DateText() : dateText;
  int month = static_cast<int>(NumberAt(date, 0));
  long year = NumberAt(date, 6);
  if (year < 100) year += 1900;
  // Only the system date's own month marks a day as today.
  std::string today = window::DateText();
  bool this_month = NumberAt(today, 0) == month && NumberAt(today, 6) == year;
  int today_day = static_cast<int>(NumberAt(today, 3));

  DrawBox(image);
  DrawTitle(image, month, year);
  DrawGrid(image);

  // The length is the distance between two firsts, so leap Februaries need no case here; December
  // measures to 1 January of the next year.
  long first = 0, next = 0;
  window::DayNumber(month, 1, static_cast<int>(year), first);
  if (month >= 12)
    window::DayNumber(1, 1, static_cast<int>(year + 1), next);
  else
    window::DayNumber(month + 1, 1, static_cast<int>(year), next);
  long length = next - first;
  int prev_month = 0, prev_last = 0, prev_year = 0;
  DayToDate(prev_month, prev_last, prev_year, first - 1);

  // Day 0 is a Sunday, so the remainder is the weekday of the 1st and also the number of cells
  // before it.
  int lead = static_cast<int>(first % 7);
  int other = Attr(5, 1), weekday = Attr(15, 1), weekend = Attr(7, 1), marked = Attr(14, 1);
  // July 1992 starts on a Wednesday, so lead is 3: cells 0 to 2 show June 28 to 30, cells 3 to 33
  // July, and cells 34 to 41 August 1 to 8.
  for (int cell = 0; cell < 42; ++cell) {
    int w = cell / 7, d = cell % 7;
    long k = cell - lead;  // 0 on the month's 1st
    int day = 0, attr = other;
    if (k < 0) {
      day = static_cast<int>(prev_last + k + 1);
    } else if (k < length) {
      day = static_cast<int>(k + 1);
      // Today is tested first so that it keeps its own colour on a weekend.
      attr = (this_month && day == today_day) ? marked : (d == 0 || d == 6) ? weekend : weekday;
    } else {
      day = static_cast<int>(k - length + 1);
    }
    Write(image, DayCell(day), DayRow(w), DayCol(d), attr);
  }
}

}  // namespace accessories
