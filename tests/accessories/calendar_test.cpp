// The calendar screen driven by keys on the fake platform with a virtual
// clock: the shown month, the mark of today, the year bounds, the moves
// of the window, and one month's whole screen with its colours.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "accessories/accessories.h"
#include "app/features.h"
#include "platform/cp437.h"
#include "tests/support/fake_screen.h"
#include "window/dialog.h"

namespace {

class CalendarScreen : public testing_support::FakeScreenTest {
 protected:
  CalendarScreen() { SetUpWindows(); }

  Ended Run() {
    return RunFeature([] { accessories::Calendar(); });
  }

  std::string Cells(int row, int col, int n) const {
    std::string bytes;
    for (int c = col; c < col + n; ++c) bytes += static_cast<char>(fake_.CharAt(row, c));
    return platform::Cp437ToUtf8(bytes);
  }
  // Window 1 cell (r, c) on the screen, wherever the window stands.
  int ScreenRow(int r) const { return window::State.DlgRow + r - 1; }
  int ScreenCol(int c) const { return window::State.DlgCol + c - 1; }

  std::string Title() const {
    std::string t = Cells(ScreenRow(1), ScreenCol(5), 30);
    t.erase(0, t.find_first_not_of(' '));
    t.erase(t.find_last_not_of(' ') + 1);
    return t;
  }
  std::string DayText(int w, int d) const { return Cells(ScreenRow(6 + 2 * w), ScreenCol(4 + 5 * d), 2); }
  int DayAttr(int w, int d) const { return fake_.AttrAt(ScreenRow(6 + 2 * w), ScreenCol(4 + 5 * d)); }
  // Week w as "28 29 30 1 2 3 4".
  std::string Week(int w) const {
    std::string out;
    for (int d = 0; d < 7; ++d) {
      std::string day = DayText(w, d);
      out += (d > 0 ? " " : "") + day.substr(day.find_first_not_of(' '));
    }
    return out;
  }
  // Cells marked as today (blinking bright white on blue).
  int MarkedCells() const {
    int n = 0;
    for (int w = 0; w < 6; ++w)
      for (int d = 0; d < 7; ++d) n += DayAttr(w, d) == 0x9F ? 1 : 0;
    return n;
  }
};

TEST_F(CalendarScreen, GoldenJuly1992WithItsColours) {
  fake_.SetNow({1992, 7, 30, 9, 15, 0});
  EXPECT_EQ(Run(), Ended::kScriptEnded);
  // clang-format off
  const char* text[] = {
      "╔══════════════════════════════════════╗",
      "║              July, 1992              ║",
      "║                                      ║",
      "║                                      ║",
      "║   SU   MO   TU   WE   TH   FR   SA   ║",
      "║ ┌────┬────┬────┬────┬────┬────┬────┐ ║",
      "║ │ 28 │ 29 │ 30 │  1 │  2 │  3 │  4 │ ║",
      "║ ├────┼────┼────┼────┼────┼────┼────┤ ║",
      "║ │  5 │  6 │  7 │  8 │  9 │ 10 │ 11 │ ║",
      "║ ├────┼────┼────┼────┼────┼────┼────┤ ║",
      "║ │ 12 │ 13 │ 14 │ 15 │ 16 │ 17 │ 18 │ ║",
      "║ ├────┼────┼────┼────┼────┼────┼────┤ ║",
      "║ │ 19 │ 20 │ 21 │ 22 │ 23 │ 24 │ 25 │ ║",
      "║ ├────┼────┼────┼────┼────┼────┼────┤ ║",
      "║ │ 26 │ 27 │ 28 │ 29 │ 30 │ 31 │  1 │ ║",
      "║ ├────┼────┼────┼────┼────┼────┼────┤ ║",
      "║ │  2 │  3 │  4 │  5 │  6 │  7 │  8 │ ║",
      "║ └────┴────┴────┴────┴────┴────┴────┘ ║",
      "║                                      ║",
      "║+ - Next Month     Page Up - Next Year║",
      "║- - Last Month   Page Down - Last Year║",
      "╚══════════════════════════════════════╝",
  };
  // clang-format on
  // w: 15 on 0, y: 14 on 0, c: 11 on 0, *: 31 on 1 (today), s: the shadow.
  // clang-format off
  const char* attrs[] = {
      "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwc",
      "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
      "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
      "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
      "wwwwyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyywwwws",
      "wyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyywws",
      "wwyywwyyywwyyywwyyywwyyywwyyywwyyywwyywws",
      "wwyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyywws",
      "wwyywwyyywwyyywwyyywwyyywwyyywwyyywwyywws",
      "wwyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyywws",
      "wwyywwyyywwyyywwyyywwyyywwyyywwyyywwyywws",
      "wwyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyywws",
      "wwyywwyyywwyyywwyyywwyyywwyyywwyyywwyywws",
      "wwyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyywws",
      "wwyywwyyywwyyywwyyywwyyy**yyywwyyywwyywws",
      "wwyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyywws",
      "wwyywwyyywwyyywwyyywwyyywwyyywwyyywwyywws",
      "wyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyywws",
      "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
      "wcwwwwwwwwwwwwwwwwwwcccccccwwwwwwwwwwwwws",
      "wcwwwwwwwwwwwwwwwwcccccccccwwwwwwwwwwwwws",
      "wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwws",
      "cssssssssssssssssssssssssssssssssssssssss",
  };
  // clang-format on
  const std::map<int, char> legend = {{0x0F, 'w'}, {0x0E, 'y'}, {0x0B, 'c'}, {0x9F, '*'}, {0x08, 's'}};
  for (int row = 1; row <= 22; ++row) EXPECT_EQ(Cells(row, 40, 40), text[row - 1]) << "row " << row;
  for (int row = 1; row <= 23; ++row) {
    std::string got;
    for (int col = 40; col < 40 + static_cast<int>(std::string(attrs[row - 1]).size()); ++col) {
      auto it = legend.find(fake_.AttrAt(row, col));
      got += it == legend.end() ? '?' : it->second;
    }
    EXPECT_EQ(got, attrs[row - 1]) << "attributes of row " << row;
  }
}

TEST_F(CalendarScreen, KeysStepMonthAndYear) {
  struct {
    platform::DateTime now;
    std::string keys;  // extended keys as code 0 and the scan code
    const char* title;
    const char* first_week;
  } cases[] = {
      {{1992, 7, 30}, "", "July, 1992", "28 29 30 1 2 3 4"},
      {{1992, 7, 30}, "+", "August, 1992", "26 27 28 29 30 31 1"},
      {{1992, 7, 30}, "=", "August, 1992", "26 27 28 29 30 31 1"},
      {{1992, 7, 30}, "--", "May, 1992", "26 27 28 29 30 1 2"},
      {{1992, 7, 30}, "_", "June, 1992", "31 1 2 3 4 5 6"},
      {{1992, 7, 30}, platform::Ext(platform::kPgUp), "July, 1993", "27 28 29 30 1 2 3"},
      {{1992, 7, 30}, platform::Ext(platform::kPgDn), "July, 1991", "30 1 2 3 4 5 6"},
      // The year is kept whole: steps from a date of this century stay in it.
      {{2026, 1, 15}, "-", "December, 2025", "30 1 2 3 4 5 6"},
      {{2026, 12, 22}, "+", "January, 2027", "27 28 29 30 31 1 2"},
      {{1999, 12, 1}, "+", "January, 2000", "26 27 28 29 30 31 1"},
      // Bounds: 1900 and 9999; the month wraps within the bound year.
      {{1901, 1, 5},
       platform::Ext(platform::kPgDn) + platform::Ext(platform::kPgDn),
       "January, 1900",
       "31 1 2 3 4 5 6"},
      {{1900, 1, 5}, "-", "December, 1900", "25 26 27 28 29 30 1"},
      {{9998, 12, 5},
       platform::Ext(platform::kPgUp) + platform::Ext(platform::kPgUp),
       "December, 9999",
       "28 29 30 1 2 3 4"},
      {{9999, 12, 5}, "+", "January, 9999", "27 28 29 30 31 1 2"},
      // Other keys leave the month alone.
      {{1992, 7, 30}, "x" + platform::Ext(platform::kF2), "July, 1992", "28 29 30 1 2 3 4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    testing_support::ResetWindowLibrary();
    SetUpWindows();
    fake_.SetNow(c.now);
    for (size_t i = 0; i < c.keys.size(); ++i) {
      if (c.keys[i] == '\0')
        fake_.Ext(static_cast<unsigned char>(c.keys[++i]));
      else
        fake_.Key(std::string(1, c.keys[i]));
    }
    EXPECT_EQ(Run(), Ended::kScriptEnded);
    EXPECT_EQ(Title(), c.title);
    EXPECT_EQ(Week(0), c.first_week);
  }
}

TEST_F(CalendarScreen, TodayIsMarkedOnlyOnItsOwnDayInItsOwnMonth) {
  // 2 July 1992: July shows 2 August in its last week, June shows 2 July
  // among the days after it.
  fake_.SetNow({1992, 7, 2, 12, 0, 0});
  std::vector<int> marks;  // marked cells of each screen, seen before the next key
  fake_.before_key = [&](const std::string&) { marks.push_back(MarkedCells()); };
  fake_.Keys("-+");
  fake_.Ext(platform::kPgUp).Ext(platform::kPgDn);
  fake_.Keys("+");
  Run();
  marks.push_back(MarkedCells());
  // July, June, July, July 1993, July, August.
  EXPECT_EQ(marks, (std::vector<int>{1, 0, 1, 0, 1, 0}));
}

TEST_F(CalendarScreen, TodaysCellIsTheOneOfTheMonthItself) {
  fake_.SetNow({1992, 7, 2, 12, 0, 0});
  Run();
  EXPECT_EQ(DayAttr(0, 4), 0x9F) << "2 July";
  EXPECT_EQ(DayAttr(5, 0), 0x0F) << "2 August";
  fake_.SetNow({1992, 6, 30, 12, 0, 0});
  fake_.Keys("+");
  Run();
  EXPECT_EQ(Title(), "July, 1992");
  EXPECT_EQ(DayAttr(0, 2), 0x0F) << "30 June shown in July";
}

TEST_F(CalendarScreen, ArrowsMoveTheWindowWithinItsBoundsAndKeepTheMonth) {
  fake_.SetNow({1992, 7, 30, 12, 0, 0});
  for (int i = 0; i < 50; ++i) fake_.Ext(platform::kLeft);
  for (int i = 0; i < 5; ++i) fake_.Ext(platform::kDown);
  Run();
  EXPECT_EQ(window::State.DlgCol, 2);
  EXPECT_EQ(window::State.DlgRow, 4);
  EXPECT_EQ(Title(), "July, 1992");

  for (int i = 0; i < 50; ++i) fake_.Ext(platform::kRight);
  for (int i = 0; i < 5; ++i) fake_.Ext(platform::kUp);
  fake_.Ext(platform::kLeft).Ext(platform::kDown).Keys("+");
  // A fresh calendar starts at its own place; the step keeps the moved one.
  Run();
  EXPECT_EQ(window::State.DlgCol, 40);
  EXPECT_EQ(window::State.DlgRow, 3);
  EXPECT_EQ(Title(), "August, 1992");
  EXPECT_EQ(Cells(2, 39, 1), "╔");
}

TEST_F(CalendarScreen, EscapeGoesBackToTheMainLoop) {
  fake_.Keys("+\x1b");
  EXPECT_EQ(Run(), Ended::kMainLoop);
  EXPECT_EQ(fake_.CharAt(1, 40), 0xB1) << "the calendar is hidden";
}

}  // namespace
