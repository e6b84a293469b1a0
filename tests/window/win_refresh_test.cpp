// The refresh: windows composed bottom to top with their frames, shadows
// and titles, the conditions under which each is drawn, and the hardware
// cursor taken from the topmost visible window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/fake_screen.h"
#include "tests/window/cells.h"
#include "window/win.h"

namespace {

using namespace window;
using Rows = std::vector<std::string>;
using window_test::Region;

class WinRefreshTest : public testing_support::FakeScreenTest {
 protected:
  WinRefreshTest() {
    int err = -1;
    WinInit(50, 80, err);
    EXPECT_EQ(err, 0);
    // A background of letters, so that what is drawn over it shows.
    WinScroll(0, 0);
    WinColor(0, 2, 0);
    for (int i = 0; i < 4000; ++i) WinPrint(0, std::string(1, static_cast<char>('a' + (i % 80) % 26)));
  }
  int Open(int rows, int cols, int top, int left, int bottom, int right) {
    int handle = -1, err = -1;
    WinOpen(rows, cols, top, left, bottom, right, handle, err);
    EXPECT_EQ(err, 0);
    return handle;
  }
  // The background's letters from a 1-based column on.
  static std::string Back(int col, int n = 1) {
    std::string s;
    for (int c = col; c < col + n; ++c) s += static_cast<char>('a' + (c - 1) % 26);
    return s;
  }
  static int BackAt(int col) { return Back(col)[0]; }
};

struct FrameCase {
  int style;
  Rows look;
};

TEST_F(WinRefreshTest, FrameStylesSurroundTheView) {
  const FrameCase cases[] = {
      {1, {"┌───┐", "│ABC│", "│DEF│", "└───┘"}},
      {2, {"╔═══╗", "║ABC║", "║DEF║", "╚═══╝"}},
      {3, {"╓───╖", "║ABC║", "║DEF║", "╙───╜"}},
      {4, {"╒═══╕", "│ABC│", "│DEF│", "╘═══╛"}},
  };
  int h = Open(2, 3, 3, 5, 4, 7);
  WinPrint(h, "ABCDE");
  WinScroll(h, 0);
  WinPrint(h, "F");
  for (const FrameCase& c : cases) {
    WinFrame(h, c.style, 14, 1);
    WinRefresh();
    EXPECT_EQ(Region(fake_, 2, 4, 4, 5), c.look) << "style " << c.style;
    EXPECT_EQ(fake_.AttrAt(2, 4), 0x1E);
    EXPECT_EQ(fake_.AttrAt(3, 8), 0x1E);
    EXPECT_EQ(fake_.AttrAt(3, 5), 0x07);
  }
  WinFrame(h, 0, 14, 1);
  WinRefresh();
  EXPECT_EQ(Region(fake_, 2, 4, 4, 5),
            (Rows{Back(4, 5), Back(4) + "ABC" + Back(8), Back(4) + "DEF" + Back(8), Back(4, 5)}));
}

TEST_F(WinRefreshTest, NoFrameAtTheTopOrLeftEdgeOrAroundAViewTooWide) {
  int top = Open(2, 3, 1, 5, 2, 7);
  WinFrame(top, 1, 15, 0);
  WinShadow(top, "S", 15, 0);
  int left = Open(2, 3, 10, 1, 11, 3);
  WinFrame(left, 1, 15, 0);
  WinShadow(left, "S", 15, 0);
  int wide = Open(2, 79, 20, 2, 21, 80);  // 80 - 79 columns: less than 2 to spare
  WinFrame(wide, 1, 15, 0);
  WinRefresh();
  EXPECT_EQ(Region(fake_, 3, 4, 1, 6)[0], Back(4, 6));  // no bottom edge, no shadow
  EXPECT_EQ(Region(fake_, 9, 1, 1, 5)[0], Back(1, 5));
  EXPECT_EQ(Region(fake_, 12, 1, 1, 5)[0], Back(1, 5));
  EXPECT_EQ(fake_.CharAt(19, 1), BackAt(1));
  EXPECT_EQ(fake_.CharAt(22, 2), BackAt(2));

  // 78 columns leave just room for the frame, not for the shadow.
  int fits = Open(2, 78, 30, 2, 31, 79);
  WinFrame(fits, 2, 15, 0);
  WinShadow(fits, "S", 15, 0);
  WinRefresh();
  EXPECT_EQ(Region(fake_, 29, 1, 1, 3)[0], "╔══");
  EXPECT_EQ(fake_.CharAt(30, 80), 0xBA);
  EXPECT_EQ(fake_.CharAt(33, 3), BackAt(3));
}

TEST_F(WinRefreshTest, AttributeOnlyShadowKeepsTheCharactersUnderIt) {
  int h = Open(2, 3, 3, 5, 4, 7);
  WinFrame(h, 2, 15, 0);
  WinShadow(h, "\xFF", 8, 0);
  WinRefresh();
  // One column right of the frame from the view's top row down, and one
  // row below it from the view's left column across.
  EXPECT_EQ(Region(fake_, 2, 4, 6, 7), (Rows{"╔═══╗" + Back(9, 2), "║   ║" + Back(9, 2), "║   ║" + Back(9, 2),
                                             "╚═══╝" + Back(9, 2), Back(4, 7), Back(4, 7)}));
  EXPECT_EQ(window_test::Attrs(fake_, 2, 9, 1), "02");  // beside the top corner: not shaded
  for (int row = 3; row <= 5; ++row) EXPECT_EQ(window_test::Attrs(fake_, row, 9, 2), "0802") << row;
  EXPECT_EQ(window_test::Attrs(fake_, 6, 4, 7), "02080808080802");

  WinShadow(h, "\xB1", 1, 7);  // a drawn shadow: the character in the shadow colour
  WinRefresh();
  EXPECT_EQ(Region(fake_, 3, 9, 3, 1), (Rows{"▒", "▒", "▒"}));
  EXPECT_EQ(Region(fake_, 6, 4, 1, 7)[0], Back(4) + "▒▒▒▒▒" + Back(10));
  EXPECT_EQ(fake_.AttrAt(6, 5), 0x71);

  WinFrame(h, 0, 15, 0);  // the shadow only ever follows a frame
  WinRefresh();
  EXPECT_EQ(Region(fake_, 6, 4, 1, 7)[0], Back(4, 7));
  EXPECT_EQ(fake_.CharAt(3, 9), BackAt(9));
}

TEST_F(WinRefreshTest, TitlesAreCutToTheViewAndNeedARowAbove) {
  int h = Open(2, 6, 3, 5, 4, 10);
  WinFrame(h, 2, 15, 0);
  WinTitle(h, "Title", 14, 4);
  WinRefresh();
  EXPECT_EQ(Region(fake_, 2, 4, 1, 8)[0], "╔═Titl═╗");
  EXPECT_EQ(window_test::Attrs(fake_, 2, 5, 6), "0F4E4E4E4E0F");

  WinFrame(h, 0, 15, 0);  // drawn without a frame too
  WinRefresh();
  EXPECT_EQ(Region(fake_, 2, 4, 1, 8)[0], Back(4, 2) + "Titl" + Back(10, 2));

  WinMove(h, 1, 5);  // no row above the view
  WinRefresh();
  EXPECT_EQ(Region(fake_, 1, 4, 1, 8)[0], Back(4) + "      " + Back(11));

  WinMove(h, 3, 5);
  WinViewSize(h, 2, 2);  // fewer than 3 columns: no title
  WinRefresh();
  EXPECT_EQ(Region(fake_, 2, 4, 1, 8)[0], Back(4, 8));

  WinViewSize(h, 2, 3);
  WinTitle(h, "", 14, 4);  // an empty text removes the title
  WinRefresh();
  EXPECT_EQ(Region(fake_, 2, 4, 1, 8)[0], Back(4, 8));
}

TEST_F(WinRefreshTest, ATitleKeepsSeventyCharacters) {
  int h = Open(1, 76, 3, 3, 3, 78);
  WinFrame(h, 1, 15, 0);
  std::string title;
  for (int i = 0; i < 71; ++i) title += static_cast<char>('A' + i % 26);
  WinTitle(h, title, 15, 0);
  WinRefresh();
  EXPECT_EQ(Region(fake_, 2, 2, 1, 78)[0], "┌─" + title.substr(0, 70) + "─────┐");
}

TEST_F(WinRefreshTest, FramesAndShadowsAtTheBottomAndRightEdgesAreClipped) {
  int h = Open(1, 5, 50, 74, 50, 78);
  WinFrame(h, 2, 15, 0);
  WinShadow(h, "S", 15, 0);
  WinPrint(h, "edge");
  WinRefresh();
  EXPECT_EQ(Region(fake_, 49, 73, 2, 8), (Rows{"╔═════╗" + Back(80), "║edge ║S"}));
}

TEST_F(WinRefreshTest, LaterWindowsCoverEarlierOnesWithTheirFramesAndShadows) {
  int low = Open(3, 6, 3, 3, 5, 8);
  WinScroll(low, 0);
  WinPrint(low, "lowlowlowlowlowlow");
  int high = Open(1, 3, 4, 6, 4, 8);
  WinFrame(high, 1, 15, 0);
  WinShadow(high, "\xFF", 8, 0);
  WinPrint(high, "HI");
  WinRefresh();
  EXPECT_EQ(Region(fake_, 3, 3, 4, 8),
            (Rows{"lo┌───┐" + Back(10), "lo│HI │" + Back(10), "lo└───┘" + Back(10), Back(3, 8)}));
  EXPECT_EQ(fake_.AttrAt(4, 10), 0x08);  // the shadow falls on the background beside
  WinToTop(low);
  WinRefresh();
  EXPECT_EQ(Region(fake_, 3, 3, 4, 8),
            (Rows{"lowlow┐" + Back(10), "lowlow│" + Back(10), "lowlow┘" + Back(10), Back(3, 8)}));
}

TEST_F(WinRefreshTest, ViewPartOfABufferAndRowsBelowTheVisibleScreen) {
  int h = Open(4, 10, 30, 5, 31, 8);  // view 2 x 4 of a 4 x 10 buffer, below row 25
  WinScroll(h, 0);
  WinPrint(h, "0123456789abcdefghijABCDEFGHIJklmnopqrst");
  WinSetOrigin(h, 2, 3);
  WinRefresh();
  EXPECT_EQ(Region(fake_, 30, 5, 2, 4), (Rows{"cdef", "CDEF"}));
  WinHide(h, 1);
  WinRefresh();
  EXPECT_EQ(Region(fake_, 30, 5, 1, 4)[0], Back(5, 4));
  WinHide(h, 0);  // shown again with its contents
  WinRefresh();
  EXPECT_EQ(Region(fake_, 30, 5, 1, 4)[0], "cdef");
}

// A view reaching past the end of its buffer (the origin was set for a
// smaller view) shows the cells beneath rather than memory beyond it.
TEST_F(WinRefreshTest, AViewPastTheBufferEndDrawsNothingThere) {
  int h = Open(4, 10, 10, 10, 11, 19);  // view 2 x 10
  WinColor(h, 15, 1);
  WinCls(h);
  WinSetOrigin(h, 3, 1);  // the last two rows
  WinViewSize(h, 4, 10);  // origin kept: rows 3 to 6 of a 4-row buffer
  WinRefresh();
  EXPECT_EQ(window_test::Attrs(fake_, 11, 10, 10), window_test::Repeat(0x1F, 10));
  EXPECT_EQ(Region(fake_, 12, 10, 2, 10), (Rows{Back(10, 10), Back(10, 10)}));
  EXPECT_EQ(window_test::Attrs(fake_, 13, 10, 10), window_test::Repeat(0x02, 10));
}

struct CursorCase {
  const char* what;
  int size;
  int row, col;  // cursor in the buffer
  int origin_col;
  bool hide_top;
  bool visible;
  int screen_row, screen_col;  // 0-based, when visible
};

TEST_F(WinRefreshTest, HardwareCursorComesFromTheTopmostVisibleWindow) {
  const CursorCase cases[] = {
      {"shown in the view", 3, 2, 4, 1, false, true, 5, 11},
      {"size 0 hides it", 0, 2, 4, 1, false, false, 0, 0},
      {"scrolled left of the view", 3, 2, 4, 5, false, false, 0, 0},
      {"scrolled into the view", 3, 2, 8, 5, false, true, 5, 11},
      {"right of the view", 3, 2, 15, 1, false, false, 0, 0},
      {"a hidden top window does not count", 0, 2, 4, 1, true, true, 20, 30},
  };
  int below = Open(5, 20, 20, 30, 24, 49);
  WinCursor(below, 1);
  WinLocate(below, 2, 2);
  int top = Open(5, 20, 5, 9, 8, 18);  // view 4 x 10
  for (const CursorCase& c : cases) {
    WinCursor(top, c.size);
    WinLocate(top, c.row, c.col);
    WinSetOrigin(top, 1, c.origin_col);
    WinHide(top, c.hide_top ? 1 : 0);
    WinRefresh();
    const platform::CursorShape& cur = fake_.Cursor();
    EXPECT_EQ(cur.visible, c.visible) << c.what;
    if (c.visible) {
      EXPECT_EQ(cur.row, c.screen_row) << c.what;
      EXPECT_EQ(cur.col, c.screen_col) << c.what;
      EXPECT_EQ(cur.lines, c.hide_top ? 1 : c.size) << c.what;
    }
  }
}

TEST_F(WinRefreshTest, WithEveryWindowHiddenTheCursorIsWindowZeros) {
  WinCursor(0, 2);
  WinLocate(0, 7, 9);
  int h = Open(2, 2, 1, 1, 2, 2);
  WinHide(h, 1);
  WinHide(0, 1);
  WinRefresh();
  EXPECT_TRUE(fake_.Cursor().visible);
  EXPECT_EQ(fake_.Cursor().row, 6);
  EXPECT_EQ(fake_.Cursor().col, 8);
}

TEST_F(WinRefreshTest, SixteenWindowsFramedAndShadowed) {
  for (int i = 1; i <= 15; ++i) {
    int h = Open(3, 10, i + 1, i * 4, i + 3, i * 4 + 9);
    EXPECT_EQ(h, i);
    WinFrame(h, 1 + i % 4, 15, i % 8);
    WinShadow(h, "\xFF", 8, 0);
    WinTitle(h, "W" + std::to_string(i), 14, 0);
    WinPrint(h, "window " + std::to_string(i));
  }
  WinRefresh();
  // The last window lies on top of all the others, frame and title whole.
  EXPECT_EQ(Region(fake_, 15, 59, 5, 12),
            (Rows{"╒═W15══════╕", "│window 15 │", "│          │", "│          │", "╘══════════╛"}));
  EXPECT_EQ(fake_.AttrAt(15, 59), 0x7F);
  // Window 14 lies one row up and one cell left, under window 15.
  EXPECT_EQ(Region(fake_, 14, 55, 1, 12)[0], "╓─W14──────╖");
}

}  // namespace
