// DrawCalendar: the month laid into an 80-column image, read back cell by
// cell.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "accessories/dcal.h"
#include "platform/cp437.h"
#include "tests/support/fake_screen.h"

namespace {

using accessories::CalendarImage;
using accessories::DayCol;
using accessories::DayRow;

// Rows and columns count from 1 and a row takes 80 cells, so row 6, column 44 is element 5 * 80 +
// 43 = 443. The low byte of a cell is its character. The text stays in CP437, one byte a cell, so
// that offsets in it are still columns.
std::string Cp437At(const CalendarImage& image, int row, int col, int n) {
  std::string text;
  for (int c = col; c < col + n; ++c) text += static_cast<char>(image[(row - 1) * 80 + c - 1] & 0xFF);
  return text;
}

// In UTF-8 a box character takes several bytes, so offsets into this text match columns only where
// it is plain ASCII, as in the title row.
std::string TextAt(const CalendarImage& image, int row, int col, int n) {
  return platform::Cp437ToUtf8(Cp437At(image, row, col, n));
}

// The high byte of a cell is its colour: background in the upper hex digit, foreground in the
// lower.
int AttrAt(const CalendarImage& image, int row, int col) { return image[(row - 1) * 80 + col - 1] >> 8; }

// Week w as its seven day numbers, "28 29 30 1 2 3 4".
std::string Week(const CalendarImage& image, int w) {
  std::string out;
  for (int d = 0; d < 7; ++d) {
    // A day cell is four columns wide, " 28 " or "  1 ". The leading blanks are cut here and the
    // closing one is popped below. A cell of blanks only would make substr throw, so an unfilled
    // day cannot pass unnoticed.
    std::string cell = Cp437At(image, DayRow(w), DayCol(d), 4);
    if (d > 0) out += ' ';
    out += cell.substr(cell.find_first_not_of(' '), std::string::npos);
    out.pop_back();  // the blank that ends every cell
  }
  return out;
}

// The system date matters for the mark of today only.
class DrawCalendarTest : public testing_support::FakeScreenTest {
 protected:
  // The image starts as zeros, so a cell that DrawCalendar leaves alone reads back as 0; the check
  // outside the box depends on that.
  CalendarImage Draw(const std::string& date) {
    CalendarImage image{};
    accessories::DrawCalendar(image, date);
    return image;
  }
};

// A date text for DrawCalendar with the title and the six rows of day numbers expected from it.
struct MonthCase {
  const char* date;
  const char* title;
  std::array<const char*, 6> weeks;
};

// Six weeks are 42 cells whatever the month: July 1992 takes 3 days of June, its own 31 and 8 of
// August. The 02-15-1998 row shows that the day in the text does not shift the layout.
TEST_F(DrawCalendarTest, MonthsFillSixWeeksFromSunday) {
  const MonthCase cases[] = {
      // The 1st on a Wednesday; a two-digit year counts from 1900.
      {"07-01-92",
       "July 1992",
       {"28 29 30 1 2 3 4", "5 6 7 8 9 10 11", "12 13 14 15 16 17 18", "19 20 21 22 23 24 25", "26 27 28 29 30 31 1",
        "2 3 4 5 6 7 8"}},
      // 28 days from a Sunday: four weeks, then two of March.
      {"02-15-1998",
       "February 1998",
       {"1 2 3 4 5 6 7", "8 9 10 11 12 13 14", "15 16 17 18 19 20 21", "22 23 24 25 26 27 28", "1 2 3 4 5 6 7",
        "8 9 10 11 12 13 14"}},
      {"02-01-1900",
       "February 1900",
       {"28 29 30 31 1 2 3", "4 5 6 7 8 9 10", "11 12 13 14 15 16 17", "18 19 20 21 22 23 24", "25 26 27 28 1 2 3",
        "4 5 6 7 8 9 10"}},
      {"02-01-1992",
       "February 1992",
       {"26 27 28 29 30 31 1", "2 3 4 5 6 7 8", "9 10 11 12 13 14 15", "16 17 18 19 20 21 22", "23 24 25 26 27 28 29",
        "1 2 3 4 5 6 7"}},
      {"02-01-2000",
       "February 2000",
       {"30 31 1 2 3 4 5", "6 7 8 9 10 11 12", "13 14 15 16 17 18 19", "20 21 22 23 24 25 26", "27 28 29 1 2 3 4",
        "5 6 7 8 9 10 11"}},
      // December runs into January of the next year.
      {"12-01-1999",
       "December 1999",
       {"28 29 30 1 2 3 4", "5 6 7 8 9 10 11", "12 13 14 15 16 17 18", "19 20 21 22 23 24 25", "26 27 28 29 30 31 1",
        "2 3 4 5 6 7 8"}},
      // The first month shown: the days before it are December 1899's.
      {"01-01-1900",
       "January 1900",
       {"31 1 2 3 4 5 6", "7 8 9 10 11 12 13", "14 15 16 17 18 19 20", "21 22 23 24 25 26 27", "28 29 30 31 1 2 3",
        "4 5 6 7 8 9 10"}},
  };
  for (const auto& c : cases) {
    CalendarImage image = Draw(c.date);
    std::string title = TextAt(image, 6, 44, 34);
    // Only the wording is compared here, from the first character that is not blank; the column is
    // checked in the next test.
    EXPECT_EQ(title.substr(title.find_first_not_of(' '), std::string(c.title).size()), c.title) << c.date;
    for (int w = 0; w < 6; ++w) EXPECT_EQ(Week(image, w), c.weeks[w]) << c.date << " week " << w;
  }
}

TEST_F(DrawCalendarTest, TitleStandsFromItsComputedPosition) {
  // Position 17 - (L + 6) \ 2 of the 34 columns from column 44.
  struct {
    const char* date;
    const char* text;
    int column;
  } cases[] = {{"07-01-1992", "July 1992", 55}, {"09-01-2000", "September 2000", 53}, {"05-01-9999", "May 9999", 56}};
  for (const auto& c : cases) {
    CalendarImage image = Draw(c.date);
    std::string expected = std::string(c.column - 44, ' ') + c.text;
    // Padding to the full 34 columns makes the comparison also catch stray characters after the
    // title.
    expected.resize(34, ' ');
    EXPECT_EQ(TextAt(image, 6, 44, 34), expected) << c.date;
    // The blanks around the title carry its colour too, so the band is checked over its whole
    // width.
    for (int col = 44; col < 78; ++col) EXPECT_EQ(AttrAt(image, 6, col), 0x5B) << c.date << " col " << col;
  }
}

TEST_F(DrawCalendarTest, LaysOutBoxHeaderAndGrid) {
  CalendarImage image = Draw("07-01-1992");
  // clang-format off
  const char* expected[] = {
      "┌──────────────────────────────────┐",
      "│           July 1992              │",
      "│ Su   Mo   Tu   We   Th   Fr   Sa │",
      "├──────────────────────────────────┤",
      "│────┬────┬────┬────┬────┬────┬────│",
      "│ 28 │ 29 │ 30 │  1 │  2 │  3 │  4 │",
      "│────┼────┼────┼────┼────┼────┼────│",
      "│  5 │  6 │  7 │  8 │  9 │ 10 │ 11 │",
      "│────┼────┼────┼────┼────┼────┼────│",
      "│ 12 │ 13 │ 14 │ 15 │ 16 │ 17 │ 18 │",
      "│────┼────┼────┼────┼────┼────┼────│",
      "│ 19 │ 20 │ 21 │ 22 │ 23 │ 24 │ 25 │",
      "│────┼────┼────┼────┼────┼────┼────│",
      "│ 26 │ 27 │ 28 │ 29 │ 30 │ 31 │  1 │",
      "│────┼────┼────┼────┼────┼────┼────│",
      "│  2 │  3 │  4 │  5 │  6 │  7 │  8 │",
      "│────┴────┴────┴────┴────┴────┴────│",
      "└──────────────────────────────────┘",
  };
  // clang-format on
  for (int row = 5; row <= 22; ++row) EXPECT_EQ(TextAt(image, row, 43, 36), expected[row - 5]) << "row " << row;
  // Nothing is written outside the box.
  for (int col : {42, 79}) EXPECT_EQ(image[(10 - 1) * 80 + col - 1], 0) << col;
}

TEST_F(DrawCalendarTest, ColoursTellTheMonthsDaysWeekendsAndToday) {
  // Today is a Thursday inside the month drawn, so its colour has to win over that of an ordinary
  // weekday.
  fake_.SetNow({1992, 7, 30, 12, 0, 0});
  CalendarImage image = Draw("07-01-1992");
  struct {
    // 28 June and 2 August are Sundays but keep 0x15: belonging to another month counts before
    // being a weekend day.
    int row, col, attr;
    const char* what;
  } cells[] = {
      {5, 43, 0x05, "box"},
      {7, 44, 0x71, "weekday header"},
      {9, 50, 0x15, "grid line"},
      {DayRow(0), DayCol(0), 0x15, "28 June"},
      {DayRow(0), DayCol(2), 0x15, "30 June, today's number in the month before"},
      {DayRow(0), DayCol(3), 0x1F, "1 July, a Wednesday"},
      {DayRow(0), DayCol(6), 0x17, "4 July, a Saturday"},
      {DayRow(1), DayCol(0), 0x17, "5 July, a Sunday"},
      {DayRow(4), DayCol(4), 0x1E, "30 July, today"},
      {DayRow(5), DayCol(0), 0x15, "2 August"},
  };
  for (const auto& c : cells) {
    // Day cells start at row 10, and all four columns of one must share its colour, blanks
    // included. The entries above that row are single cells.
    for (int col = c.col; col < c.col + (c.row >= 10 ? 4 : 1); ++col)
      EXPECT_EQ(AttrAt(image, c.row, col), c.attr) << c.what;
  }
}

TEST_F(DrawCalendarTest, TodayIsMarkedOnlyInTheSystemDatesMonthAndYear) {
  fake_.SetNow({1993, 7, 30, 12, 0, 0});
  // Day and month agree with the clock and only the year differs, so the cell keeps the weekday
  // colour.
  EXPECT_EQ(AttrAt(Draw("07-01-1992"), DayRow(4), DayCol(4)), 0x1F) << "same month a year later";
  fake_.SetNow({1992, 6, 30, 12, 0, 0});
  // The clock's date is on the screen here, but as a day of the month before, so it stays
  // unmarked. The same date is marked once June itself is drawn.
  EXPECT_EQ(AttrAt(Draw("07-01-1992"), DayRow(0), DayCol(2)), 0x15) << "30 June shown in July";
  EXPECT_EQ(AttrAt(Draw("06-01-1992"), DayRow(4), DayCol(2)), 0x1E) << "30 June in June";
}

TEST_F(DrawCalendarTest, ShortDateTextMeansTheSystemDate) {
  fake_.SetNow({2026, 3, 9, 12, 0, 0});
  CalendarImage image = Draw("");
  EXPECT_EQ(TextAt(image, 6, 44, 34).substr(11, 10), "March 2026");
  // 1 March 2026 is a Sunday; the 9th is today.
  EXPECT_EQ(Week(image, 0), "1 2 3 4 5 6 7");
  EXPECT_EQ(AttrAt(image, DayRow(1), DayCol(1)), 0x1E);
}

}  // namespace
