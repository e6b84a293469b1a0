// Character output into window buffers: the control characters, wrapping
// and scrolling at the buffer's edges, and the monochrome mapping of the
// attributes stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/fake_screen.h"
#include "tests/window/cells.h"
#include "window/win.h"

namespace {

using namespace std::string_literals;
using window_test::Region;

// Prints text into windows and compares the resulting screen cells and cursor position with
// expected ones. The fixture sets the library up for a 50 x 80 screen, and Open places a window at
// 1,1 with its whole buffer in view, so screen and buffer positions are the same there. The table
// of cases goes through one parameterized test for characters, wrapping and scrolling; the
// remaining tests look at attributes. Printing changes the window's buffer, so the tests call
// WinRefresh before they read the screen.
class WinOutputTest : public testing_support::FakeScreenTest {
 protected:
  WinOutputTest() {
    int err = -1;
    window::WinInit(50, 80, err);
    // ASSERT_EQ cannot be used here, because it returns from the function and a constructor does
    // not allow that.
    EXPECT_EQ(err, 0);
  }

  // A window whose view is its whole buffer, at the top-left of the screen.
  int Open(int rows, int cols) {
    int handle = -1, err = -1;
    window::WinOpen(rows, cols, 1, 1, rows, cols, handle, err);
    EXPECT_EQ(err, 0);
    return handle;
  }
};

// One print call with the state before and after it. The list of rows afterwards needs one entry
// for each buffer row, blank ones included, because the lists are compared whole.
struct OutputCase {
  const char* name;
  int rows, cols;
  bool scroll;
  std::vector<std::string> before;  // rows written first, with scrolling off
  int row, col;                     // the cursor before the text
  std::string text;
  bool line_end;                   // WinPrintLn rather than WinPrint
  std::vector<std::string> after;  // the buffer, each row padded with blanks
  int end_row, end_col;            // the cursor afterwards
};

// Tab stops lie at columns 1, 9, 17 and so on: from column 9 of a 10-column row a tab writes 8
// blanks, two there and six on the next row, ending at column 7. Without scrolling, 13 letters in
// a 2 x 5 buffer fill both rows, then k, l and m overwrite the last row from column 1. The bell
// case splits its literal because b would otherwise be read as a further hex digit of \x0B.
const OutputCase kOutputCases[] = {
    {"line feed keeps the column", 3, 10, true, {}, 1, 1, "abc\ndef", false, {"abc", "   def", ""}, 2, 7},
    {"carriage return", 3, 10, true, {}, 1, 1, "abc\rX", false, {"Xbc", "", ""}, 1, 2},
    {"backspace at column 1 does nothing", 3, 10, true, {}, 1, 1, "\bX", false, {"X", "", ""}, 1, 2},
    {"backspace erases nothing", 3, 10, true, {}, 1, 1, "ab\b", false, {"ab", "", ""}, 1, 2},
    {"tab at column 6 writes 3 blanks", 3, 10, true, {"xxxxxxxxxx"}, 1, 6, "\t", false, {"xxxxx   xx", "", ""}, 1, 9},
    {"tab in the last column only starts a new line",
     3,
     10,
     true,
     {"xxxxxxxxxx", "yyyyyyyyyy"},
     1,
     10,
     "\t",
     false,
     {"xxxxxxxxxx", "yyyyyyyyyy", ""},
     2,
     1},
    {"tab blanks wrap to the next row",
     3,
     10,
     true,
     {"xxxxxxxxxx", "yyyyyyyyyy"},
     1,
     9,
     "\t",
     false,
     {"xxxxxxxx  ", "      yyyy", ""},
     2,
     7},
    {"form feed clears without moving the cursor",
     3,
     10,
     true,
     {"xxxxxxxxxx", "yyyyyyyyyy"},
     2,
     4,
     "\fX",
     false,
     {"", "   X", ""},
     2,
     5},
    {"bell and vertical tab store nothing",
     3,
     10,
     true,
     {},
     1,
     1,
     "a\x07\x0B"
     "b",
     false,
     {"ab", "", ""},
     1,
     3},
    {"codes 0 to 6 and 14 to 31 are characters",
     3,
     10,
     true,
     {},
     1,
     1,
     "\0\x01\x06\x0E\x1F\x7F"s,
     false,
     {" ☺♠♫▼⌂", "", ""},
     1,
     7},
    {"writing the last cell of a row wraps at once",
     3,
     10,
     true,
     {},
     1,
     1,
     "0123456789",
     false,
     {"0123456789", "", ""},
     2,
     1},
    {"a full last row scrolls once",
     3,
     10,
     true,
     {"A", "B", "C"},
     3,
     1,
     "0123456789",
     false,
     {"B", "0123456789", ""},
     3,
     1},
    {"its line end then scrolls again",
     3,
     10,
     true,
     {"A", "B", "C"},
     3,
     1,
     "0123456789",
     true,
     {"0123456789", "", ""},
     3,
     1},
    {"the bottom-right cell scrolls at once",
     3,
     10,
     true,
     {"A", "B", "C"},
     3,
     10,
     "Z",
     false,
     {"B", "C        Z", ""},
     3,
     1},
    {"line feed on the last row scrolls and keeps the column",
     3,
     10,
     true,
     {"A", "B", "C"},
     3,
     3,
     "\nX",
     false,
     {"B", "C", "  X"},
     3,
     4},
    {"without scrolling the last row is overwritten from column 1",
     2,
     5,
     false,
     {},
     1,
     1,
     "abcdefghijklm",
     false,
     {"abcde", "klmij"},
     2,
     4},
    {"without scrolling a line end stays on the last row",
     2,
     5,
     false,
     {"ab", "cd"},
     2,
     2,
     "x",
     true,
     {"ab", "cx"},
     2,
     1},
    {"an empty text does nothing", 3, 10, true, {"ab"}, 1, 2, "", false, {"ab", "", ""}, 1, 2},
};

class CharacterOutput : public WinOutputTest, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(CharacterOutput, BufferAndCursor) {
  const OutputCase& c = GetParam();
  int h = Open(c.rows, c.cols);
  // With scrolling on, a full-width row written to the last line would push the first one out of
  // the buffer.
  window::WinScroll(h, 0);
  for (size_t r = 0; r < c.before.size(); ++r) {
    window::WinLocate(h, static_cast<int>(r) + 1, 1);
    window::WinPrint(h, c.before[r]);
  }
  window::WinScroll(h, c.scroll ? 1 : 0);
  // Writing the earlier rows moved the cursor, so the case's start position is set only now.
  window::WinLocate(h, c.row, c.col);
  if (c.line_end)
    window::WinPrintLn(h, c.text);
  else
    window::WinPrint(h, c.text);
  window::WinRefresh();

  std::vector<std::string> expected;
  for (std::string row : c.after) {
    // Pad by characters, not bytes: the glyphs are several bytes long.
    int chars = 0;
    // UTF-8 continuation bytes have 10 as their top two bits and are not counted. The row with
    // five glyphs after a blank has 16 bytes but 6 characters, so it gets 4 blanks.
    for (unsigned char b : row) chars += (b & 0xC0) != 0x80;
    // An expected row longer than the window would make this count negative, which the string
    // constructor takes as a huge size.
    expected.push_back(row + std::string(c.cols - chars, ' '));
  }
  EXPECT_EQ(Region(fake_, 1, 1, c.rows, c.cols), expected);
  int row = 0, col = 0;
  window::WinGetLocate(h, row, col);
  EXPECT_EQ(row, c.end_row);
  EXPECT_EQ(col, c.end_col);
}

// GoogleTest accepts only letters, digits and underscores in these names and needs each to be
// unique. Capitals become underscores here too, so two descriptions that differ only in replaced
// characters would clash.
INSTANTIATE_TEST_SUITE_P(Cases, CharacterOutput, ::testing::ValuesIn(kOutputCases),
                         [](const ::testing::TestParamInfo<OutputCase>& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p)
                             name += (*p >= 'a' && *p <= 'z') || (*p >= '0' && *p <= '9') ? *p : '_';
                           return name;
                         });

TEST_F(WinOutputTest, CharactersTakeTheWindowAttributeAndClearingKeepsTheCursor) {
  int h = Open(2, 8);
  window::WinColor(h, 14, 1);
  window::WinPrint(h, "ab");
  window::WinColor(h, 20, 2);  // blinking red on green
  // The c takes column 3 and the tab's five blanks fill columns 4 to 8, so the cursor wraps to row
  // 2, column 1. Fg 20 is 16 + 4, which gives 0x80 + 0x20 + 4 = 0xA4.
  window::WinPrint(h, "c\t");
  window::WinRefresh();
  // The tab's blanks take the attribute too.
  EXPECT_EQ(window_test::Attrs(fake_, 1, 1, 8), "1E1EA4A4A4A4A4A4");
  EXPECT_EQ(window_test::Attrs(fake_, 2, 1, 8), window_test::Repeat(0x07, 8));

  window::WinColor(h, 15, 4);
  // Clearing fills both rows with the attribute now set, 15 on 4 or 0x4F, including row 2, which
  // had no output yet.
  window::WinCls(h);
  window::WinRefresh();
  EXPECT_EQ(window_test::Attrs(fake_, 1, 1, 8), window_test::Repeat(0x4F, 8));
  EXPECT_EQ(window_test::Attrs(fake_, 2, 1, 8), window_test::Repeat(0x4F, 8));
  int row = 0, col = 0;
  window::WinGetLocate(h, row, col);
  EXPECT_EQ(row, 2);
  EXPECT_EQ(col, 1);
}

// Attributes as stored with the monochrome mapping on.
struct MonoCase {
  int attr, mapped;
};

// The rows fit a comparison of the four foreground bits with the three background bits: a lower
// foreground gives reverse (0x31 to 0x70), a higher one normal video (0x47 to 0x07), equal ones
// black (0x11 to 0x00). Bit 0x80 is carried over, as in 0x9F to 0x8F.
const MonoCase kMonoCases[] = {
    {0x1F, 0x0F},
    {0x70, 0x70},
    {0x31, 0x70},
    {0x4E, 0x0F},
    {0x9F, 0x8F},
    {0x11, 0x00},
    {0x07, 0x07},
    {0x0E, 0x0F},
    {0x47, 0x07},
    {0x74, 0x70},
    {0x00, 0x00},
    {0xF0, 0xF0},
    // The intensity bit lifts the foreground: grey on white and bright
    // blue on blue are normal video, not reverse or black.
    {0x78, 0x0F},
    {0x19, 0x0F},
};

TEST_F(WinOutputTest, MonochromeMappingOfStoredCells) {
  window::WinMono(1);
  // Each case gets its own column. The second row is needed because the x in the last column wraps
  // at once, and in a one-row buffer that would scroll the results away.
  int h = Open(2, static_cast<int>(std::size(kMonoCases)));
  for (const MonoCase& c : kMonoCases) {
    // Splits the attribute back into WinColor's arguments, with 0x80 passed as 16 in the
    // foreground: 0x9F becomes 31 on 1.
    int fg = (c.attr & 15) | ((c.attr & 0x80) ? 16 : 0);
    window::WinColor(h, fg, (c.attr >> 4) & 7);
    window::WinPrint(h, "x");
  }
  window::WinRefresh();
  for (size_t i = 0; i < std::size(kMonoCases); ++i)
    EXPECT_EQ(fake_.AttrAt(1, static_cast<int>(i) + 1), kMonoCases[i].mapped)
        << "attribute " << std::hex << kMonoCases[i].attr;
}

TEST_F(WinOutputTest, MonochromeSwitchAffectsLaterCellsAndTheNextRefreshOfFrames) {
  int h = -1, err = -1;
  // Opened away from the screen's corner, unlike Open, to leave room for the frame on row 4 and
  // column 4.
  window::WinOpen(3, 10, 5, 5, 7, 14, h, err);
  window::WinFrame(h, 1, 15, 1);
  window::WinTitle(h, "Ti", 14, 4);
  window::WinShadow(h, "\xFF", 0, 3);
  window::WinColor(h, 15, 1);
  window::WinPrint(h, "a");
  window::WinRefresh();
  EXPECT_EQ(fake_.AttrAt(5, 5), 0x1F);
  EXPECT_EQ(fake_.AttrAt(4, 4), 0x1F);   // frame
  EXPECT_EQ(fake_.AttrAt(4, 6), 0x4E);   // title
  EXPECT_EQ(fake_.AttrAt(5, 16), 0x30);  // shadow

  // Text cells are mapped when they are stored, frame, title and shadow when they are drawn. The a
  // therefore stays 0x1F, while the frame changes at the next refresh without a new WinFrame call.
  window::WinMono(1);
  window::WinPrint(h, "b");
  window::WinRefresh();
  EXPECT_EQ(fake_.AttrAt(5, 5), 0x1F);  // written before: unchanged
  EXPECT_EQ(fake_.AttrAt(5, 6), 0x0F);
  EXPECT_EQ(fake_.AttrAt(4, 4), 0x0F);
  EXPECT_EQ(fake_.AttrAt(4, 6), 0x0F);
  EXPECT_EQ(fake_.AttrAt(5, 16), 0x70);  // black on cyan becomes reverse

  // The b was stored as 0x0F and stays so, but the frame returns to 0x1F because its own colours
  // were kept unmapped.
  window::WinMono(0);
  window::WinPrint(h, "c");
  window::WinRefresh();
  EXPECT_EQ(fake_.AttrAt(5, 6), 0x0F);
  EXPECT_EQ(fake_.AttrAt(5, 7), 0x1F);
  EXPECT_EQ(fake_.AttrAt(4, 4), 0x1F);
}

}  // namespace
