// The area-code lookup screen: browsing by region, the search as typed,
// and the keys it ignores.
#include <gtest/gtest.h>

#include "accessories/accessories.h"
#include "accessories/area_code_table.h"
#include "app/features.h"
#include "platform/platform.h"
#include "tests/accessories/screen_cells.h"
#include "tests/support/fake_screen.h"
#include "window/dialog.h"

namespace {

using accessories_test::Cells;
using accessories_test::TrimRight;

// Window 1 stands at screen row 2, column 24: window cell (r, c) is screen
// cell (r + 1, c + 23).
constexpr int kRow = 1, kCol = 23;

// The tests queue keys on fake_, run the lookup until it ends and then read the screen cells it
// left, comparing them with entries taken by number from the table.
class AreaCodeLookupTest : public testing_support::FakeScreenTest {
 protected:
  AreaCodeLookupTest() { SetUpWindows(); }

  // Without an Escape the run ends as kScriptEnded once the queued keys are used up, so the keys
  // must be queued before this call.
  Ended Run() { return RunFeature(accessories::AreaCodeLookup); }

  // The list as "place code" lines, from its first row to its last
  // non-blank one.
  std::vector<std::string> List() const {
    std::vector<std::string> rows;
    // These are the 13 list rows, screen rows 12 to 24. Place and code are read from screen
    // columns 26 and 74, leaving out the rule between them at column 69.
    for (int r = 11; r <= 23; ++r) {
      std::string place = TrimRight(Cells(fake_, r + kRow, 3 + kCol, 43));
      std::string code = Cells(fake_, r + kRow, 51 + kCol, 3);
      rows.push_back(TrimRight(place + " " + code));
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    // Only blank rows at the end are dropped; one between two entries stays in as an empty text
    // and makes the comparison with Entries fail.
    return rows;
  }

  // What the list shows for these entries.
  static std::vector<std::string> Entries(const std::vector<int>& numbers) {
    static const accessories::AreaCodeTables tables = accessories::BuildAreaCodeTables();
    std::vector<std::string> rows;
    // The place loses its padding before the code is added, as in List, so that entry 1 reads
    // "ALABAMA (Birmingham, Mobile, Huntsville) 205" on both sides.
    for (int n : numbers) rows.push_back(TrimRight(tables.Entry(n).place) + " " + tables.Entry(n).code);
    return rows;
  }

  static std::vector<int> Range(int first, int last) {
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n) numbers.push_back(n);
    return numbers;
  }

  // The inside of the search box, 31 cells from window column 9.
  std::string SearchBox() const { return Cells(fake_, 7 + kRow, 9 + kCol, 31); }
};

TEST_F(AreaCodeLookupTest, OpensOnTheFirstRegion) {
  EXPECT_EQ(Run(), Ended::kScriptEnded);
  EXPECT_EQ(fake_.ScreenText(), R"(▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒╔════════════════════════════════════════════════════════╗
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║     Type the first few characters of the city, state,  ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║     or province you are searching for, or type in the  ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║     area code to find the matching location.           ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║     Also use: ↑, ↓, Page Up, Page Down, Home, and End  ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║     to scroll the listing.  Escape to exit.            ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║       ╔═══════════════════════════════╗                ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║       ║ _                             ║                ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║       ╚═══════════════════════════════╝                ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║            CITY, STATE OR PROVINCE           AREA CODE ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║─────────────────────────────────────────────┬──────────║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║  ALABAMA (Birmingham, Mobile, Huntsville)   │    205   ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                                             │          ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                                             │          ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                                             │          ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                                             │          ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                                             │          ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                                             │          ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                                             │          ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                                             │          ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                                             │          ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                                             │          ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                                             │          ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                                             │          ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒╚════════════════════════════════════════════════════════╝
)");
  // Colours: frame 14 on 0, help 15, box 7, blinking mark 31, heading 11,
  // rule and list lines 14, entries 15.
  const struct {
    int row, col, attr;
  } cells[] = {
      {1, 23, 0x0E},  {2, 29, 0x0F},  {7, 31, 0x07},  {8, 33, 0x8F},  {10, 36, 0x0B},
      {11, 24, 0x0E}, {12, 26, 0x0F}, {12, 69, 0x0E}, {12, 74, 0x0F},
  };
  for (const auto& c : cells) EXPECT_EQ(fake_.AttrAt(c.row, c.col), c.attr) << c.row << "," << c.col;
}

TEST_F(AreaCodeLookupTest, TypedTextListsTheMatchingPlacesAndCodes) {
  const struct {
    const char* keys;
    std::vector<int> entries;
  } cases[] = {
      {"205", {1}},
      {"403", {3, 94, 143}},
      // Cities are searched too; the first 13 matches are shown.
      {"NEW", {51, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86}},
      {"VIRGIN", {132, 133, 134, 138}},
      // Small letters search as capitals; characters still above "Z" after
      // that are ignored.
      {"v[i]r\\g^i_n`{|}~", {132, 133, 134, 138}},
      {"4039", {}},
  };
  for (const auto& c : cases) {
    // The fixture's constructor runs once for the whole test, so each case sets up its windows
    // again, or it would start from what the case before left.
    testing_support::ResetWindowLibrary();
    SetUpWindows();
    fake_.Keys(c.keys);
    EXPECT_EQ(Run(), Ended::kScriptEnded);
    // For "4039" the list must be empty: the 403 matches shown one key earlier have to be cleared
    // when the 9 leaves no match.
    EXPECT_EQ(List(), Entries(c.entries)) << c.keys;
  }
}

TEST_F(AreaCodeLookupTest, SearchTextIsShownInCapitalsWithTheBlinkingMark) {
  fake_.Keys("ne\tw");
  Run();
  // The tab adds nothing to the text. One blank, three letters and the mark take 5 of the 31
  // cells, leaving 26 blanks.
  EXPECT_EQ(SearchBox(), " NEW_" + std::string(26, ' '));
  EXPECT_EQ(fake_.AttrAt(8, 33), 0x0F);
  // The mark stands right after the text: the first letter is at column 33, so three letters put
  // it at 36.
  EXPECT_EQ(fake_.AttrAt(8, 36), 0x8F);
}

TEST_F(AreaCodeLookupTest, AThirtiethCharacterIsIgnored) {
  fake_.Keys("ABCDEFGHIJKLMNOPQRSTUVWXYZABCD");
  Run();
  // Of the 30 characters typed the last D is dropped: a blank, 29 characters and the mark fill the
  // 31 inner cells. Reading 33 cells takes in both borders, which must stay whole.
  EXPECT_EQ(Cells(fake_, 8, 31, 33), "║ ABCDEFGHIJKLMNOPQRSTUVWXYZABC_║");
  EXPECT_EQ(List(), Entries({}));
}

TEST_F(AreaCodeLookupTest, BackspaceSearchesAgainAndKeepsTheLastResultsWhenEmpty) {
  fake_.Keys("4039\b");
  Run();
  EXPECT_EQ(SearchBox(), " 403_" + std::string(26, ' '));
  // The 9 had emptied the list, so these entries can only come from a new search for 403.
  EXPECT_EQ(List(), Entries({3, 94, 143}));

  // Down to an empty text, and once more on the empty text.
  testing_support::ResetWindowLibrary();
  SetUpWindows();
  fake_.Keys("q\b\b");
  Run();
  EXPECT_EQ(SearchBox(), " _" + std::string(29, ' '));
  // These are the matches for Q. The backspace that empties the text leaves them on the screen,
  // and the second one has no text left to shorten.
  EXPECT_EQ(List(), Entries({45, 80, 86, 114, 115, 116}));
}

// The keys step by region, not by entry. The first seven regions have one entry each, so seven
// Page Downs go from region 1 to region 8, CALIFORNIA, whose entries are 8 to 20.
TEST_F(AreaCodeLookupTest, BrowsesOneRegionAtATime) {
  using platform::Ext;
  const std::string down = Ext(platform::kDown), up = Ext(platform::kUp);
  const std::string pgdn = Ext(platform::kPgDn), pgup = Ext(platform::kPgUp);
  const std::string home = Ext(platform::kHome), end = Ext(platform::kEnd);
  const struct {
    std::vector<std::string> keys;
    std::vector<int> entries;
  } cases[] = {
      {{down}, {2}},
      {{up}, {1}},
      {{pgdn, pgdn, pgdn, pgdn, pgdn, pgdn, pgdn}, Range(8, 20)},
      {{pgdn, pgdn, pgdn, pgdn, pgdn, pgdn, pgdn, pgup}, {7}},
      // End stops at WYOMING, the region before the last.
      {{end}, {142}},
      {{end, down}, {143}},
      {{end, down, down}, {143}},
      {{end, home}, {1}},
      // A search leaves the current region as it was.
      {{down, down, "T", "E", "X", down}, {4}},
      // At either end the key redraws nothing, so the results stay.
      {{end, down, "2", "0", "5", down}, {1}},
      {{"4", "0", "3", up}, {3, 94, 143}},
  };
  for (const auto& c : cases) {
    testing_support::ResetWindowLibrary();
    SetUpWindows();
    for (const std::string& key : c.keys) fake_.Key(key);
    EXPECT_EQ(Run(), Ended::kScriptEnded);
    EXPECT_EQ(List(), Entries(c.entries)) << testing::PrintToString(c.keys);
  }
}

TEST_F(AreaCodeLookupTest, LeftAndRightMoveTheWindowWithinItsBounds) {
  const struct {
    int lefts, rights;
    // The screen column of the frame's left edge. It starts at 23, where the 58-cell frame already
    // ends at column 80, so Right does nothing there; 30 Lefts stop at 1, and 3 Lefts with 1 Right
    // give 23 - 3 + 1 = 21.
    int frame_col;
  } cases[] = {{1, 0, 22}, {30, 0, 1}, {0, 1, 23}, {3, 1, 21}};
  for (const auto& c : cases) {
    testing_support::ResetWindowLibrary();
    SetUpWindows();
    for (int i = 0; i < c.lefts; ++i) fake_.Ext(platform::kLeft);
    for (int i = 0; i < c.rights; ++i) fake_.Ext(platform::kRight);
    Run();
    EXPECT_EQ(Cells(fake_, 1, c.frame_col, 1), "╔") << c.lefts << " " << c.rights;
    EXPECT_EQ(window::State.DlgRow, 2);
  }
}

TEST_F(AreaCodeLookupTest, EscapeGoesBackToTheMainLoop) {
  fake_.Keys("NEW\x1b");
  EXPECT_EQ(Run(), Ended::kMainLoop);
  // The first list row held a match for NEW before; the background pattern there shows that the
  // window was taken away.
  EXPECT_EQ(Cells(fake_, 12, 26, 9), "▒▒▒▒▒▒▒▒▒");
}

}  // namespace
