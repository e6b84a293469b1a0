// The calendar screen (Z): asks DCAL for a month, reads the title and the
// 42 day numbers back out of its image and shows them in window 1 with a
// grid of its own; + and - step the month, Page Up and Page Down the year,
// the arrows move the window.
//
// The DOS program kept the shown year as two digits (1910 to 1999), so from
// the year 2000 on the first step jumped back into the 1910s. The year is
// kept whole here, from 1900 (the day count starts in 1899, so an earlier
// January would need days before day 0) to 9999.
#include <cstdio>

#include "accessories/accessories.h"
#include "accessories/dcal.h"
#include "accessories/dialog_text.h"
#include "core/cp437_text.h"
#include "core/key_wait.h"
#include "platform/platform.h"
#include "window/date_time.h"
#include "window/dialog.h"
#include "window/keys.h"
#include "window/win.h"

namespace accessories {
namespace {

constexpr int kMinYear = 1900, kMaxYear = 9999;
constexpr const char* kHelpTopic = "Z - Zip";

void PrintAt(int fg, int row, int col, const std::string& utf8) { PutText(row, col, fg, core::Cp437Text(utf8)); }

void DrawFrameAndGrid() {
  window::OpenDialogAt(
      {.window = 1, .col = 41, .row = 2, .width = 38, .height = 20, .frame_color = 15, .text_color = 15});
  window::ScreenUpdate();
  window::WinFrame(1, 2, 15, 0);
  for (int row = 6; row <= 16; row += 2) PrintAt(14, row, 2, "│    │    │    │    │    │    │    │");
  for (int row = 7; row <= 15; row += 2) PrintAt(14, row, 2, "├────┼────┼────┼────┼────┼────┼────┤");
  PrintAt(14, 4, 4, "SU   MO   TU   WE   TH   FR   SA");
  PrintAt(14, 5, 1, " ┌────┬────┬────┬────┬────┬────┬────┐");
  PrintAt(14, 17, 1, " └────┴────┴────┴────┴────┴────┴────┘");
  PrintAt(11, 19, 1, "+");
  PrintAt(15, 19, 3, "- Next Month");
  PrintAt(11, 19, 20, "Page Up");
  PrintAt(15, 19, 28, "- Next Year");
  PrintAt(11, 20, 1, "-");
  PrintAt(15, 20, 3, "- Last Month");
  PrintAt(11, 20, 18, "Page Down");
  PrintAt(15, 20, 28, "- Last Year");
}

// The characters of image row, columns col to col + n - 1.
std::string ImageText(const CalendarImage& image, int row, int col, int n) {
  std::string text;
  for (int c = col; c < col + n; ++c) text += static_cast<char>(image[(row - 1) * 80 + c - 1] & 0xFF);
  return text;
}

// The title with a comma after the month name: "July 1992" becomes
// "July, 1992", the name taking the blank before it.
std::string TitleWithComma(const CalendarImage& image) {
  std::string title = ImageText(image, kTitleRow, kTitleCol, 30);
  size_t start = title.find_first_not_of(' ');
  if (start == std::string::npos || start == 0) return title;
  size_t end = title.find(' ', start);
  if (end == std::string::npos) return title;
  title.replace(start - 1, end - start, title.substr(start, end - start));
  title[end - 1] = ',';
  return title;
}

void ShowMonth(const CalendarImage& image, int month, int year) {
  window::RestyleDialog();
  window::ClockOn(false);
  window::WinColor(1, 15, 0);
  window::WinLocate(1, 1, 5);
  window::WinPrint(1, TitleWithComma(image));

  platform::DateTime now = platform::Current().Now();
  bool this_month = now.month == month && now.year == year;
  // The month's own days run from the first cell holding 1 up to the next
  // 1; the neighbouring months' days with today's number stay unmarked.
  int ones = 0;
  for (int cell = 0; cell < 42; ++cell) {
    int w = cell / 7, d = cell % 7;
    std::string day = ImageText(image, DayRow(w), DayCol(d) + 1, 2);
    int number = 0;
    std::sscanf(day.c_str(), "%d", &number);
    if (number == 1) ++ones;
    bool today = this_month && ones == 1 && number == now.day;
    window::WinColor(1, today ? 31 : 15, today ? 1 : 0);
    window::WinLocate(1, 6 + 2 * w, 4 + 5 * d);
    window::WinPrint(1, day);
  }
  window::ScreenUpdate();
  window::ClockOn(true);
}

std::string DateOf(int month, int year) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d-01-%d", month, year);
  return buf;
}

// A step of the month (-1, +1) or of the year (-12, +12), kept in range.
void Step(int& month, int& year, int months) {
  if (months == 12 || months == -12)
    year += months / 12;
  else
    month += months;
  if (month < 1) {
    month = 12;
    --year;
  } else if (month > 12) {
    month = 1;
    ++year;
  }
  if (year < kMinYear) year = kMinYear;
  if (year > kMaxYear) year = kMaxYear;
}

// The step a key asks for, 0 for none.
int StepOfKey(const std::string& key) {
  if (key == "-" || key == "_") return -1;
  if (key == "+" || key == "=") return 1;
  int scan = window::ScanCode(key);
  if (scan == platform::kPgDn) return -12;
  if (scan == platform::kPgUp) return 12;
  return 0;
}

}  // namespace

void Calendar() {
  DrawFrameAndGrid();

  // The image lives while the calendar is open; Esc discards it on the way
  // out.
  CalendarImage image{};
  std::string date = window::DateText();
  DrawCalendar(image, date);
  int month = 0, year = 0;
  std::sscanf(date.c_str(), "%d-%*d-%d", &month, &year);
  ShowMonth(image, month, year);

  for (;;) {
    // After the help viewer F1 goes on as any other extended key.
    std::string key = core::NextKey(kHelpTopic);
    if (key == "\x1b") window::ReturnToMain();
    if (int months = StepOfKey(key); months != 0) {
      Step(month, year, months);
      DrawCalendar(image, DateOf(month, year));
      ShowMonth(image, month, year);
    } else if (window::IsExtended(key)) {
      window::MoveWindowByArrow(window::ScanCode(key), {.min_col = 2, .max_col = 41, .min_row = 2, .max_row = 4});
    }
  }
}

}  // namespace accessories
