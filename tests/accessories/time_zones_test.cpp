// The time-zone lookup screen: the prefix search as typed, Backspace, and
// the keys it ignores.
#include <gtest/gtest.h>

#include "accessories/accessories.h"
#include "app/features.h"
#include "platform/platform.h"
#include "tests/accessories/screen_cells.h"
#include "tests/support/fake_screen.h"
#include "window/dialog.h"

namespace {

using accessories_test::Cells;
using accessories_test::TrimRight;

// Window 1 stands at screen row 2, column 41: window cell (r, c) is screen
// cell (r + 1, c + 40).
constexpr int kRow = 1, kCol = 40;

// Tests queue their keys on fake_ first and then call Run, which plays them. When the keys run
// out, the feature ends with kScriptEnded and the screen stays as it was, ready to be read.
class TimeZoneLookupTest : public testing_support::FakeScreenTest {
 protected:
  TimeZoneLookupTest() { SetUpWindows(); }

  Ended Run() { return RunFeature(accessories::TimeZoneLookup); }

  // The result rows up to the last non-blank one.
  std::vector<std::string> Results() const {
    std::vector<std::string> rows;
    // Window rows 11 to 23 are the 13 result rows, screen rows 12 to 24. The trimming also removes
    // the blanks that pad the Eastern zone text, so the expected rows end at the word.
    for (int r = 11; r <= 23; ++r) rows.push_back(TrimRight(Cells(fake_, r + kRow, 1 + kCol, 39)));
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
  }

  // Reads the 31 cells between the box's side borders, screen columns 45 to 75 of row 7: a leading
  // blank, the text, the mark and the blanks after it.
  std::string SearchBox() const { return Cells(fake_, 6 + kRow, 5 + kCol, 31); }
};

TEST_F(TimeZoneLookupTest, OpensWithEmptyResults) {
  // With no keys queued, the run ends as soon as the screen is drawn and waits for input.
  EXPECT_EQ(Run(), Ended::kScriptEnded);
  EXPECT_EQ(fake_.ScreenText(), R"(▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒╔═══════════════════════════════════════╗
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║  Type in the first few characters of  ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║  the city name you are searching for. ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║          Press Escape to exit.        ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                                       ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║   ╔═══════════════════════════════╗   ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║   ║ _                             ║   ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║   ╚═══════════════════════════════╝   ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                            TIME ZONE  ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║        CITY NAME          +/- EASTERN ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║───────────────────────────────────────║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                                       ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                                       ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                                       ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                                       ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                                       ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                                       ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                                       ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                                       ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                                       ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                                       ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                                       ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                                       ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                                       ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒╚═══════════════════════════════════════╝
)");
  // Colours: texts 15, "Escape" and the headings 11, rule 14, box 7,
  // blinking mark 31.
  const struct {
    int row, col, attr;
  } cells[] = {
      {2, 43, 0x0F},  {4, 51, 0x0F},  {4, 57, 0x0B}, {4, 64, 0x0F}, {9, 69, 0x0B},
      {10, 49, 0x0B}, {11, 41, 0x0E}, {6, 44, 0x07}, {7, 46, 0x8F},
  };
  // The mark's colour 31 is 15 plus 16 for blinking. In the screen attribute blinking is the top
  // bit, so the cell holds 0x8F.
  for (const auto& c : cells) EXPECT_EQ(fake_.AttrAt(c.row, c.col), c.attr) << c.row << "," << c.col;
}

TEST_F(TimeZoneLookupTest, ListsTheCitiesThatBeginWithTheText) {
  // clang-format off
  const std::vector<std::string> new_cities = {
      " NEW BEDFORD, MA           EASTERN",
      " NEW CASTLE, NEW BRUNSWICK ATLANTIC +1",
      " NEW HAVEN, CT             EASTERN",
      " NEW ORLEANS, LA           CENTRAL  -1",
      " NEWPORT NEWS, VA          EASTERN",
      " NEW YORK, NY              EASTERN",
      " NEWARK, NJ                EASTERN",
  };
  // clang-format on
  const struct {
    const char* keys;
    std::vector<std::string> rows;
  } cases[] = {
      {"NEW", new_cities},
      // Small letters count as capitals; digits and punctuation are ignored.
      {"n3e,w.", new_cities},
      {"HON", {" HONOLULU, HI              HAWAII   -5"}},
      {"wash", {" WASHINGTON D.C.           EASTERN"}},
      {"NEW Y", {" NEW YORK, NY              EASTERN"}},
      // A text that matches nothing blanks the rows.
      {"NEWQ", {}},
  };
  for (const auto& c : cases) {
    // The cases share one fixture, so the windows are reset and set up again before each run;
    // otherwise a case would start from the window state the previous one left.
    testing_support::ResetWindowLibrary();
    SetUpWindows();
    // The search runs again as each letter is typed. For "NEWQ" the cities for NEW are listed
    // first, and the Q must then clear them.
    fake_.Keys(c.keys);
    EXPECT_EQ(Run(), Ended::kScriptEnded);
    EXPECT_EQ(Results(), c.rows) << c.keys;
  }
}

TEST_F(TimeZoneLookupTest, ShowsTheFirstThirteenMatches) {
  fake_.Keys("C");
  Run();
  std::vector<std::string> rows = Results();
  ASSERT_EQ(rows.size(), 13u);
  // A row is a leading blank, the city padded to 25 characters, a blank and the zone text.
  EXPECT_EQ(rows.front(), " CALGARY, ALBERTA          MOUNTAIN -2");
  EXPECT_EQ(rows.back(), " CHATTANOOGA, TN           CENTRAL  -1");
}

TEST_F(TimeZoneLookupTest, BackspaceToAnEmptyTextKeepsThePreviousResults) {
  // HON lists Honolulu, the X matches nothing and blanks the row, and Backspace searches for HON
  // again, which brings the city back.
  fake_.Keys("HONX\b");
  Run();
  EXPECT_EQ(SearchBox(), " HON_" + std::string(26, ' '));
  EXPECT_EQ(Results(), std::vector<std::string>{" HONOLULU, HI              HAWAII   -5"});

  testing_support::ResetWindowLibrary();
  SetUpWindows();
  // Three Backspaces empty the text and the fourth finds nothing to remove. Emptying it does not
  // start a search, so the rows are left alone.
  fake_.Keys("ANN\b\b\b\b");
  Run();
  EXPECT_EQ(SearchBox(), " _" + std::string(29, ' '));
  // The last search was "A", whose first thirteen matches stay in view.
  std::vector<std::string> rows = Results();
  ASSERT_EQ(rows.size(), 13u);
  EXPECT_EQ(rows.front(), " ABILENE, TX               CENTRAL  -1");
}

TEST_F(TimeZoneLookupTest, AThirtiethCharacterIsIgnored) {
  fake_.Keys("ABCDEFGHIJKLMNOPQRSTUVWXYZABCD");
  Run();
  // Thirty letters are sent and 29 are kept, A to Z and then ABC. With the leading blank and the
  // mark they fill the box's 31 cells exactly, so one more would push the mark onto the border.
  EXPECT_EQ(Cells(fake_, 7, 44, 33), "║ ABCDEFGHIJKLMNOPQRSTUVWXYZABC_║");
}

TEST_F(TimeZoneLookupTest, ExtendedKeysOnlyMoveTheWindowSideways) {
  // The frame is 41 columns wide and starts at column 40, so it already touches column 80 and
  // Right cannot move it. Left moves it one column at a time and stops at column 1: 39 presses get
  // there and the other 6 of the 45 do nothing.
  const struct {
    int scan, times;
    int frame_col;
  } cases[] = {
      {platform::kLeft, 1, 39}, {platform::kLeft, 45, 1}, {platform::kRight, 1, 40},
      {platform::kDown, 1, 40}, {platform::kUp, 1, 40},   {platform::kHome, 1, 40},
  };
  for (const auto& c : cases) {
    testing_support::ResetWindowLibrary();
    SetUpWindows();
    for (int i = 0; i < c.times; ++i) fake_.Ext(c.scan);
    Run();
    // The corner is looked for in screen row 1 each time, so a window moved up or down would fail
    // here too.
    EXPECT_EQ(Cells(fake_, 1, c.frame_col, 1), "╔") << c.scan << " x" << c.times;
    EXPECT_EQ(window::State.DlgRow, 2);
  }
}

TEST_F(TimeZoneLookupTest, EscapeGoesBackToTheMainLoop) {
  // Typing NEW first puts a city on the first result row. Those cells showing the background again
  // proves that Escape took the window off the screen.
  fake_.Keys("NEW\x1b");
  EXPECT_EQ(Run(), Ended::kMainLoop);
  EXPECT_EQ(Cells(fake_, 12, 42, 9), "▒▒▒▒▒▒▒▒▒");
}

}  // namespace
