// The main screen as the user sees it: whole-screen goldens of text and
// attributes, and the highlight after paging wraps around.
#include <gtest/gtest.h>

#include <string>

#include "app/main_loop.h"
#include "app/main_screen.h"
#include "app/startup.h"
#include "core/directory.h"
#include "core/settings.h"
#include "core/state.h"
#include "tests/support/directory_records.h"
#include "tests/support/fake_screen.h"

namespace {

using testing_support::LoadedRecord;

// Draws the main screen on a fake one for comparison cell by cell. The directory is allocated
// before a test writes its slots, and the settings go back to their defaults both before and after
// each test, because core::State is shared and one test here changes the colours.
class MainScreen : public testing_support::FakeScreenTest {
 protected:
  MainScreen() {
    SetUpWindows();
    app::RemoveOpeningScreen();
    core::AllocateDirectory();
    core::State.Settings = core::SettingsRecord{};
  }
  ~MainScreen() override { core::State.Settings = core::SettingsRecord{}; }

  // One letter a cell for the attributes of the default colours.
  std::string AttrMap(int first_row, int last_row) const {
    // Turns attributes into one letter a cell, one line a row, so that a mismatch can be read in
    // the test output. It knows the default colours only; another attribute becomes '?' and fails
    // the comparison.
    std::string out;
    for (int r = first_row; r <= last_row; ++r) {
      for (int c = 1; c <= 80; ++c) {
        switch (fake_.AttrAt(r, c)) {
          case 0x0E: out += 'L'; break;  // lines, yellow on black
          case 0x1F: out += 'T'; break;  // titles, white on blue
          case 0x0F: out += 'N'; break;  // normal text, white on black
          case 0x0B: out += 'K'; break;  // keys, light cyan on black
          case 0x70: out += 'R'; break;  // the current row, black on white
          default: out += '?'; break;
        }
      }
      out += '\n';
    }
    return out;
  }
  // Raw code page 437 characters of a stretch of a row.
  std::string Text(int row, int col, int length) const {
    // Unlike Rows, this gives the bytes unconverted, which is what control characters and frame
    // codes such as 0xB3 have to be compared with.
    std::string out;
    for (int c = col; c < col + length; ++c) out += static_cast<char>(fake_.CharAt(row, c));
    return out;
  }
  std::string Rows(int first_row, int last_row) const {
    std::string out;
    for (int r = first_row; r <= last_row; ++r) out += fake_.RowText(r) + "\n";
    return out;
  }
  // Only fills the slots and the count. The caller draws the frame, sets CurrentEntry and shows
  // the page.
  void Numbered(int count) {
    for (int i = 1; i <= count; ++i)
      core::State.Directory[i] = LoadedRecord("Entry " + std::to_string(i), "555-01" + std::to_string(i), "");
    core::State.EntryCount = count;
  }
};

TEST_F(MainScreen, ControlBytesOfAForeignFileShowAsGlyphs) {
  // A form feed, backspace, tab, CR, LF and bell in an entry from another
  // program's file: each is drawn as its glyph, and the frame and the rows
  // around stay whole.
  app::DrawMainScreen();
  // Seven letters and six control bytes make 13 cells. If one of them were acted on instead of
  // drawn, the text after it would land elsewhere and the frame checks below would fail.
  core::State.Directory[1] = LoadedRecord("A\fB\bC\tD\rE\nF\aG", "555\f0101\r", "n\bo\x0c");
  core::State.Directory[2] = LoadedRecord("Bob", "555-0102", "");
  core::State.EntryCount = 2;
  core::State.CurrentEntry = 2;
  app::ShowPage();
  EXPECT_EQ(Text(4, 2, 13), "A\fB\bC\tD\rE\nF\aG");
  EXPECT_EQ(Text(4, 24, 9), "555\f0101\r");
  EXPECT_EQ(Text(4, 42, 4), "n\bo\x0c");
  EXPECT_EQ(Text(5, 2, 3), "Bob");
  // The outer frame stands in columns 1 and 80 of each row checked, but the column dividers at 23
  // and 41 exist only down to row 17, above the key summary.
  for (int row = 2; row <= 24; ++row) {
    if (row == 3 || row == 18) continue;  // the dividing lines
    EXPECT_EQ(fake_.CharAt(row, 1), 0xBA) << "row " << row;
    EXPECT_EQ(fake_.CharAt(row, 80), 0xBA) << "row " << row;
    if (row > 18) continue;  // the key summary
    EXPECT_EQ(fake_.CharAt(row, 23), 0xB3) << "row " << row;
    EXPECT_EQ(fake_.CharAt(row, 41), 0xB3) << "row " << row;
  }
  // The corner would have moved if a line feed had scrolled the screen.
  EXPECT_EQ(fake_.CharAt(1, 1), 0xC9);
}

TEST_F(MainScreen, GoldenWithDefaultColours) {
  core::State.Directory[1] = LoadedRecord("Ann Able", "555-0101", "works nights");
  // The number is longer than its 17 columns and is cut to "X1-800-555-0199 e", leaving the
  // divider after it whole.
  core::State.Directory[2] = LoadedRecord("Bob Baker", "X1-800-555-0199 ext 12", "dial without the prefix");
  // The byte 0x82 is é in code page 437 and comes out as that letter in the screen text. The 38
  // signs fill the notes column to its last cell, next to the frame.
  core::State.Directory[3] = LoadedRecord("Cy \x82l\x82gant", "555-0103", std::string(38, '#'));
  core::State.EntryCount = 3;
  core::State.CurrentEntry = 2;
  app::DrawMainScreen();
  app::ShowPage();
  const std::string blank_row = "║                     │                 │                                      ║\n";
  std::string list_tail;
  // Three entries and 11 blank rows make up the 14 rows of a page, screen rows 4 to 17.
  for (int i = 0; i < 11; ++i) list_tail += blank_row;
  EXPECT_EQ(fake_.ScreenText(),
            "╔ F1 - Help ══════════╤════════ Ringlore V1.5 ═════════════════════ Esc - Exit ╗\n"
            "║# 2      Name        │  Phone Number   │                  Notes               ║\n"
            "╟─────────────────────┼─────────────────┼──────────────────────────────────────╢\n"
            "║Ann Able             │555-0101         │works nights                          ║\n"
            "║Bob Baker            │X1-800-555-0199 e│dial without the prefix               ║\n"
            "║Cy élégant           │555-0103         │######################################║\n" +
                list_tail +
                "╟─────────────────────┴─────────────────┴──────────────────────────────────────╢\n"
                "║↑--Up 1 Line    Pg Up---Up 1 Page      Home-Top Of List       Ins-Insert Entry║\n"
                "║↓--Down 1 Line  Pg Down-Down 1 Page    End--Bottom Of List    Del-Delete Entry║\n"
                "║F--Find Entry   Enter---Dial Entry     E/N--Edit Entry/Notes  S---Sort Entries║\n"
                "║P--PrintDIR     H-------Hang Up Modem  Z----Zippy Calendar    Q---Quick Memo  ║\n"
                "║A--Area Codes   C-------Calculator     D----DOS Shell         G---Hangman Game║\n"
                "║M--Manual Dial  T-------Time Zones     V----View Log          X---Configure   ║\n"
                "╚══════════════════════════════════════════════════════════════════════════════╝\n");
  const std::string normal_row = "LNNNNNNNNNNNNNNNNNNNNNLNNNNNNNNNNNNNNNNNLNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNL\n";
  std::string normal_tail;
  for (int i = 0; i < 11; ++i) normal_tail += normal_row;
  const std::string line_row(80, 'L');
  // The current entry is the second, so the row of R is screen row 5. The dividers within it keep
  // the line colour: the highlight covers the three fields and not the frame.
  EXPECT_EQ(AttrMap(1, 25),
            "LKKKNNNNNNNNLLLLLLLLLLLLLLLLLLLKKKKKKKKKKKKKKKLLLLLLLLLLLLLLLLLLLLLKKKKNNNNNNNNL\n"
            "LTTTTTTTTTTTTTTTTTTTTTLTTTTTTTTTTTTTTTTTLTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTL\n" +
                line_row + "\n" + normal_row +
                "LRRRRRRRRRRRRRRRRRRRRRLRRRRRRRRRRRRRRRRRLRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRL\n" + normal_row +
                normal_tail + line_row +
                "\n"
                "LKNNNNNNNNNNNNNNNKKKKKNNNNNNNNNNNNNNNNNNKKKKNNNNNNNNNNNNNNNNNNNKKKNNNNNNNNNNNNNL\n"
                "LKNNNNNNNNNNNNNNNKKKKKKKNNNNNNNNNNNNNNNNKKKNNNNNNNNNNNNNNNNNNNNKKKNNNNNNNNNNNNNL\n"
                "LKNNNNNNNNNNNNNNNKKKKKNNNNNNNNNNNNNNNNNNKKKNNNNNNNNNNNNNNNNNNNNKNNNNNNNNNNNNNNNL\n"
                "LKNNNNNNNNNNNNNNNKNNNNNNNNNNNNNNNNNNNNNNKNNNNNNNNNNNNNNNNNNNNNNKNNNNNNNNNNNNNNNL\n"
                "LKNNNNNNNNNNNNNNNKNNNNNNNNNNNNNNNNNNNNNNKNNNNNNNNNNNNNNNNNNNNNNKNNNNNNNNNNNNNNNL\n"
                "LKNNNNNNNNNNNNNNNKNNNNNNNNNNNNNNNNNNNNNNKNNNNNNNNNNNNNNNNNNNNNNKNNNNNNNNNNNNNNNL\n" +
                line_row + "\n");
}

TEST_F(MainScreen, PgUpFromTheFirstPageWrapsToTheLastEntry) {
  // 20 entries, entry 5: 5 - 14 is below 1, so the last entry, on the page
  // of slots 15 to 28, highlighted in row 9.
  Numbered(20);
  app::DrawMainScreen();
  core::State.CurrentEntry = 5;
  app::ShowPage();
  fake_.Ext(platform::kPgUp);
  EXPECT_EQ(RunFeature([] { app::MainLoop(); }), Ended::kScriptEnded);
  EXPECT_EQ(core::State.CurrentEntry, 20);
  const std::string blank_row = "║                     │                 │                                      ║\n";
  std::string expected =
      "║# 20     Name        │  Phone Number   │                  Notes               ║\n"
      "╟─────────────────────┼─────────────────┼──────────────────────────────────────╢\n";
  // Entries 15 to 20 take rows 4 to 9. Each field is padded to its full width, 21 for the name and
  // 17 for the number, since the page has to overwrite what stood there before.
  for (int i = 15; i <= 20; ++i) {
    std::string name = "Entry " + std::to_string(i), number = "555-01" + std::to_string(i);
    expected += "║" + name + std::string(21 - name.size(), ' ') + "│" + number + std::string(17 - number.size(), ' ') +
                "│" + std::string(38, ' ') + "║\n";
  }
  // Slots 21 to 28 are past the last entry and fill rows 10 to 17 with blanks.
  for (int i = 21; i <= 28; ++i) expected += blank_row;
  EXPECT_EQ(Rows(2, 17), expected);
  const std::string normal_row = "LNNNNNNNNNNNNNNNNNNNNNLNNNNNNNNNNNNNNNNNLNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNL\n";
  const std::string current_row = "LRRRRRRRRRRRRRRRRRRRRRLRRRRRRRRRRRRRRRRRLRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRL\n";
  std::string attrs;
  // Entry 20 is on the page that starts at 15, so it is in row 20 - 15 + 4 = 9, and no other row
  // may carry the highlight.
  for (int row = 4; row <= 17; ++row) attrs += row == 9 ? current_row : normal_row;
  EXPECT_EQ(AttrMap(4, 17), attrs);
}

TEST_F(MainScreen, PgDnPastTheEndWrapsToTheFirstEntry) {
  // 20 entries, entry 10: 24 is past the end, so entry 1, not the last one.
  Numbered(20);
  app::DrawMainScreen();
  core::State.CurrentEntry = 10;
  app::ShowPage();
  fake_.Ext(platform::kPgDn);
  EXPECT_EQ(RunFeature([] { app::MainLoop(); }), Ended::kScriptEnded);
  EXPECT_EQ(core::State.CurrentEntry, 1);
  // The number was 10 before, so the blanks after the 1 show that its second digit was wiped.
  EXPECT_EQ(Text(2, 2, 6), "# 1   ");
  EXPECT_EQ(Text(4, 2, 21), "Entry 1" + std::string(14, ' '));
  const std::string current_row = "LRRRRRRRRRRRRRRRRRRRRRLRRRRRRRRRRRRRRRRRLRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRL\n";
  EXPECT_EQ(AttrMap(4, 4), current_row);
  EXPECT_EQ(AttrMap(14, 14)[1], 'N');  // entry 11, highlighted before, is plain again
}

// The highlight uses the normal background as its text colour and the normal text colour, less 8
// when it is bright, as its background.
TEST_F(MainScreen, HighlightSwapsTheNormalColours) {
  struct ColourCase {
    int text, back, expected_attr;
  };
  // A bright text colour gives its dark form as the background.
  const ColourCase cases[] = {{15, 0, 0x70}, {7, 1, 0x71}, {14, 4, 0x64}, {3, 2, 0x32}, {8, 0, 0x00}};
  Numbered(3);
  core::State.CurrentEntry = 3;
  for (const auto& c : cases) {
    core::State.Settings.normalTextColor = c.text;
    core::State.Settings.normalBackColor = c.back;
    // The colours are taken from the settings at each call, so the new ones show without drawing
    // the frame again.
    app::ShowPage();
    EXPECT_EQ(fake_.AttrAt(6, 2), c.expected_attr) << c.text << " on " << c.back;
    // Column 79 is the last of the notes, so the highlight is seen to reach both ends of the row.
    EXPECT_EQ(fake_.AttrAt(6, 79), c.expected_attr);
    // Entry 2 is not the current one and keeps the plain colours: 7 on 1 is 1 * 16 + 7 = 0x17.
    EXPECT_EQ(fake_.AttrAt(5, 2), c.back * 16 + c.text);
  }
}

TEST_F(MainScreen, PagesStartEveryFourteenSlots) {
  // The start is the last multiple of 14 below the entry, plus 1: for 28 that is 14 + 1 = 15, and
  // for 1000 it is 994 + 1 = 995.
  const std::pair<int, int> cases[] = {{1, 1}, {14, 1}, {15, 15}, {28, 15}, {29, 29}, {1000, 995}};
  for (auto [entry, start] : cases) EXPECT_EQ(app::PageStart(entry), start) << entry;
  // The last page reaches slots above 1000, shown blank.
  Numbered(1000);
  app::DrawMainScreen();
  core::State.CurrentEntry = 1000;
  app::ShowPage();
  // Entry 1000 is in row 1000 - 995 + 4 = 9, which leaves rows 10 to 17 for slots 1001 to 1008.
  // ShowPage must draw those as blanks and not as entries.
  EXPECT_EQ(Text(9, 2, 11), "Entry 1000 ");
  // The three fields and the two dividers between them, 21 + 1 + 17 + 1 + 38 = 78 cells, are the
  // whole width inside the frame.
  EXPECT_EQ(Text(10, 2, 78), std::string(21, ' ') + "\xB3" + std::string(17, ' ') + "\xB3" + std::string(38, ' '));
  EXPECT_EQ(Text(2, 2, 9), "# 1000   ");
}

}  // namespace
