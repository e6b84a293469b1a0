// The window table: set-up and its error codes, opening and closing with
// the stacking order, the bounds of the window settings, and calls with a
// bad handle or an argument out of range, which must change nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/fake_screen.h"
#include "tests/window/cells.h"
#include "window/win.h"

namespace {

using namespace window;

class WinManagerTest : public testing_support::FakeScreenTest {
 protected:
  void Init() {
    int err = -1;
    WinInit(50, 80, err);
    ASSERT_EQ(err, 0);
  }
  int Open(int rows, int cols, int top, int left, int bottom, int right) {
    int handle = -1, err = -1;
    WinOpen(rows, cols, top, left, bottom, right, handle, err);
    EXPECT_EQ(err, 0);
    return handle;
  }
  // The top visible row from column 1, n cells.
  std::string Row1(int n) {
    WinRefresh();
    return window_test::Region(fake_, 1, 1, 1, n)[0];
  }
};

struct InitCase {
  int rows, cols, err;
};

TEST_F(WinManagerTest, WinInitErrorCodes) {
  const InitCase cases[] = {
      {0, 80, 1}, {50, 0, 1}, {256, 80, 1}, {50, 256, 1}, {253, 130, 3}, {252, 130, 0}, {1, 1, 0}, {50, 80, 0},
  };
  for (const InitCase& c : cases) {
    WinResetForTest();
    int err = -7;
    WinInit(c.rows, c.cols, err);
    EXPECT_EQ(err, c.err) << c.rows << " x " << c.cols;
    int top = -7;
    WinGetTop(top);
    EXPECT_EQ(top, c.err == 0 ? 0 : -7) << c.rows << " x " << c.cols;
  }
}

// WinMemNeeded's limit (65,504 bytes of cells) is a little below the block
// rule of WinInit and WinOpen (65,535 bytes with 15 of rounding).
TEST_F(WinManagerTest, MemoryNeededAndTheWrappersRefuseWhatItRefuses) {
  struct Case {
    int rows, cols;
    long bytes;
    int err;
  };
  const Case cases[] = {{25, 80, 4016, 0},  {1, 1, 18, 0},   {251, 130, 65276, 0},
                        {252, 130, -5, -1}, {0, 10, -5, -1}, {10, 256, -5, -1}};
  for (const Case& c : cases) {
    long bytes = -5;
    int err = -7;
    WinMemNeeded(c.rows, c.cols, bytes, err);
    EXPECT_EQ(err, c.err) << c.rows << " x " << c.cols;
    if (c.err == 0) {
      EXPECT_EQ(bytes, c.bytes) << c.rows << " x " << c.cols;
    }
  }

  int err = -7;
  MemWinInit(252, 130, err);
  EXPECT_EQ(err, -1);
  int top = -7;
  WinGetTop(top);
  EXPECT_EQ(top, -7);  // nothing was set up
  MemWinInit(50, 80, err);
  EXPECT_EQ(err, 0);

  int handle = -7;
  MemWinOpen(252, 130, 1, 1, 5, 5, handle, err);
  EXPECT_EQ(err, -1);
  EXPECT_EQ(handle, -7);
  WinOpen(252, 130, 1, 1, 5, 5, handle, err);  // the library itself takes it
  EXPECT_EQ(err, 0);
  MemWinOpen(25, 80, 1, 1, 24, 79, handle, err);
  EXPECT_EQ(err, 0);
  EXPECT_EQ(handle, 2);
}

struct OpenCase {
  const char* what;
  int rows, cols, top, left, bottom, right, err;
};

TEST_F(WinManagerTest, WinOpenErrorsLeaveNothingOpen) {
  Init();
  const OpenCase cases[] = {
      {"rows 0", 0, 10, 1, 1, 5, 5, 2},
      {"cols 256", 10, 256, 1, 1, 5, 5, 2},
      {"top 0", 10, 10, 0, 1, 5, 5, 2},
      {"right 256", 10, 10, 1, 1, 5, 256, 2},
      {"bottom above top", 10, 10, 5, 1, 4, 5, 2},
      {"right left of left", 10, 10, 1, 5, 5, 4, 2},
      {"block too big", 253, 130, 1, 1, 5, 5, 4},
  };
  for (const OpenCase& c : cases) {
    int handle = -7, err = -7;
    WinOpen(c.rows, c.cols, c.top, c.left, c.bottom, c.right, handle, err);
    EXPECT_EQ(err, c.err) << c.what;
    EXPECT_EQ(handle, 1) << c.what;  // written once a free slot was found
    EXPECT_EQ(testing_support::OpenWindowCount(), 0) << c.what;
    int top = -7;
    WinGetTop(top);
    EXPECT_EQ(top, 0) << c.what;
  }
  EXPECT_EQ(Open(3, 4, 2, 2, 3, 5), 1);
}

TEST_F(WinManagerTest, SixteenthOpenFails) {
  Init();
  for (int i = 1; i <= 15; ++i) EXPECT_EQ(Open(2, 2, 1, 1, 2, 2), i);
  int handle = -7, err = -7;
  WinOpen(2, 2, 1, 1, 2, 2, handle, err);
  EXPECT_EQ(err, 1);
  EXPECT_EQ(handle, -7);
  int top = -7;
  WinGetTop(top);
  EXPECT_EQ(top, 15);
}

// Four overlapping windows side by side: row 1 shows the stacking order.
TEST_F(WinManagerTest, StackingOrderAfterRaisingAndHiding) {
  Init();
  for (int i = 0; i < 4; ++i) {
    int h = Open(1, 3, 1, i + 1, 1, i + 3);
    WinScroll(h, 0);  // so that the third cell does not scroll the row away
    WinPrint(h, std::string(3, static_cast<char>('a' + i)));
  }
  EXPECT_EQ(Row1(7), "abcddd ");
  WinHide(2, 1);
  EXPECT_EQ(Row1(7), "aacddd ");
  int top = -7;
  WinGetTop(top);
  EXPECT_EQ(top, 4);
  WinToTop(1);
  EXPECT_EQ(Row1(7), "aaaddd ");
  WinToTop(3);
  EXPECT_EQ(Row1(7), "aacccd ");
  WinGetTop(top);
  EXPECT_EQ(top, 3);
  WinHide(3, 1);  // a hidden window keeps its slot
  WinGetTop(top);
  EXPECT_EQ(top, 3);
  EXPECT_EQ(Row1(7), "aaaddd ");
  WinHide(3, 0);
  EXPECT_EQ(Row1(7), "aacccd ");
}

// Everything a caller can observe of the library, for before/after checks.
struct Snapshot {
  std::vector<int> values;
  platform::VideoMemory video;
  platform::CursorShape cursor;
  bool operator==(const Snapshot& o) const {
    return values == o.values && video == o.video && cursor.visible == o.cursor.visible && cursor.row == o.cursor.row &&
           cursor.col == o.cursor.col && cursor.lines == o.cursor.lines;
  }
};

Snapshot Take(platform::FakePlatform& fake) {
  Snapshot s;
  for (int h = -1; h <= kMaxWindows; ++h) {
    int a = -9, b = -9;
    WinGetCursor(h, a);
    s.values.push_back(a);
    for (auto query : {WinGetLocate, WinGetViewSize, WinGetOrigin, WinGetSize}) {
      a = b = -9;
      query(h, a, b);
      s.values.push_back(a);
      s.values.push_back(b);
    }
  }
  int top = -9;
  WinGetTop(top);
  s.values.push_back(top);
  fake.Video().fill(platform::Cell{'?', 0x55});
  WinRefresh();
  s.video = fake.Video();
  s.cursor = fake.Cursor();
  return s;
}

struct Refusal {
  const char* what;
  std::function<void()> call;
};
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.what; }

// Window 1 framed with a title, shadow and cursor, window 2 hidden,
// window 3 on top; handle 4 was closed.
class RefusalTest : public WinManagerTest, public ::testing::WithParamInterface<Refusal> {
 protected:
  RefusalTest() {
    Init();
    WinPrint(0, "background");
    int h1 = Open(10, 20, 3, 3, 8, 12);
    WinFrame(h1, 2, 15, 1);
    WinTitle(h1, "One", 14, 1);
    WinShadow(h1, "\xFF", 8, 0);
    WinColor(h1, 15, 1);
    WinPrint(h1, "window one");
    WinCursor(h1, 3);
    WinSetOrigin(h1, 1, 2);
    int h2 = Open(4, 10, 10, 30, 13, 39);
    WinPrint(h2, "two");
    WinHide(h2, 1);
    Open(2, 8, 20, 20, 21, 27);
    WinPrint(3, "three");
  }
};

TEST_P(RefusalTest, ChangesNothing) {
  Snapshot before = Take(fake_);
  GetParam().call();
  Snapshot after = Take(fake_);
  EXPECT_TRUE(before == after) << GetParam().what;
}

std::vector<Refusal> Refusals() {
  std::vector<Refusal> r;
  // Bad handles: outside 0 to 15, and one not open.
  for (int h : {-1, 16, 256, 4}) {
    r.push_back({"WinColor", [h] { WinColor(h, 15, 4); }});
    r.push_back({"WinCursor", [h] { WinCursor(h, 5); }});
    r.push_back({"WinLocate", [h] { WinLocate(h, 2, 2); }});
    r.push_back({"WinFrame", [h] { WinFrame(h, 1, 15, 0); }});
    r.push_back({"WinTitle", [h] { WinTitle(h, "T", 15, 0); }});
    r.push_back({"WinShadow", [h] { WinShadow(h, "S", 15, 0); }});
    r.push_back({"WinHide", [h] { WinHide(h, 1); }});
    r.push_back({"WinScroll", [h] { WinScroll(h, 0); }});
    r.push_back({"WinMove", [h] { WinMove(h, 2, 2); }});
    r.push_back({"WinViewSize", [h] { WinViewSize(h, 1, 1); }});
    r.push_back({"WinSetOrigin", [h] { WinSetOrigin(h, 2, 2); }});
    r.push_back({"WinToTop", [h] { WinToTop(h); }});
    r.push_back({"WinCls", [h] { WinCls(h); }});
    r.push_back({"WinPrint", [h] { WinPrint(h, "x\f"); }});
    r.push_back({"WinPrintLn", [h] { WinPrintLn(h, "x"); }});
  }
  // Window 0 is refused where the routine names "not 0".
  r.push_back({"WinFrame 0", [] { WinFrame(0, 1, 15, 0); }});
  r.push_back({"WinTitle 0", [] { WinTitle(0, "T", 15, 0); }});
  r.push_back({"WinShadow 0", [] { WinShadow(0, "S", 15, 0); }});
  r.push_back({"WinMove 0", [] { WinMove(0, 1, 1); }});
  r.push_back({"WinViewSize 0", [] { WinViewSize(0, 10, 10); }});
  r.push_back({"WinToTop 0", [] { WinToTop(0); }});
  // Arguments out of range on window 1 (buffer 10 x 20, view 6 x 10 at 3,3).
  r.push_back({"WinFrame style 10", [] { WinFrame(1, 10, 14, 0); }});
  r.push_back({"WinFrame style -1", [] { WinFrame(1, -1, 14, 0); }});
  r.push_back({"WinLocate 0, 0", [] { WinLocate(1, 0, 0); }});
  r.push_back({"WinLocate past the buffer", [] { WinLocate(1, 11, 21); }});
  r.push_back({"WinLocate 256, 256", [] { WinLocate(1, 256, 256); }});
  r.push_back({"WinMove row 0", [] { WinMove(1, 0, 5); }});
  r.push_back({"WinMove col 256", [] { WinMove(1, 5, 256); }});
  r.push_back({"WinMove view leaves the bottom", [] { WinMove(1, 46, 5); }});
  r.push_back({"WinMove view leaves the right", [] { WinMove(1, 5, 72); }});
  r.push_back({"WinViewSize beyond the buffer rows", [] { WinViewSize(1, 11, 5); }});
  r.push_back({"WinViewSize beyond the buffer cols", [] { WinViewSize(1, 5, 21); }});
  r.push_back({"WinViewSize 0", [] { WinViewSize(1, 0, 5); }});
  r.push_back({"WinSetOrigin row 0", [] { WinSetOrigin(1, 0, 1); }});
  r.push_back({"WinSetOrigin col 0", [] { WinSetOrigin(1, 1, 0); }});
  r.push_back({"WinSetOrigin row past the buffer", [] { WinSetOrigin(1, 6, 2); }});
  return r;
}

// Names made of the call's description and its place in the list: the
// default name would print the closure's bytes, which differ from run to run.
std::string RefusalName(const ::testing::TestParamInfo<Refusal>& info) {
  return std::to_string(info.index) + "_" + testing_support::TestNameOf(info.param.what);
}

INSTANTIATE_TEST_SUITE_P(Calls, RefusalTest, ::testing::ValuesIn(Refusals()), RefusalName);

TEST_F(WinManagerTest, QueriesLeaveTheirResultsForABadHandle) {
  Init();
  Open(5, 5, 1, 1, 5, 5);
  for (int h : {-1, 2, 16}) {
    int a = -9, b = -9;
    WinGetCursor(h, a);
    EXPECT_EQ(a, -9);
    for (auto query : {WinGetLocate, WinGetViewSize, WinGetOrigin, WinGetSize}) {
      query(h, a, b);
      EXPECT_EQ(a, -9) << h;
      EXPECT_EQ(b, -9) << h;
    }
  }
}

TEST_F(WinManagerTest, PartialStoresOfLocateAndOrigin) {
  Init();
  int h = Open(10, 20, 3, 3, 6, 7);  // view 4 x 5
  int row = 0, col = 0;
  WinLocate(h, 3, 300);  // a bad column keeps the row
  WinGetLocate(h, row, col);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(col, 1);
  WinLocate(h, 0, 4);  // each is checked on its own
  WinGetLocate(h, row, col);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(col, 4);
  WinLocate(h, 10, 20);  // the last cell of the buffer
  WinGetLocate(h, row, col);
  EXPECT_EQ(row, 10);
  EXPECT_EQ(col, 20);

  WinSetOrigin(h, 7, 16);  // the largest origin for this view
  WinGetOrigin(h, row, col);
  EXPECT_EQ(row, 7);
  EXPECT_EQ(col, 16);
  WinSetOrigin(h, 2, 17);  // a column too far keeps the row
  WinGetOrigin(h, row, col);
  EXPECT_EQ(row, 2);
  EXPECT_EQ(col, 16);
  WinSetOrigin(h, 8, 16);  // a row too far changes nothing
  WinGetOrigin(h, row, col);
  EXPECT_EQ(row, 2);
  EXPECT_EQ(col, 16);
}

TEST_F(WinManagerTest, MoveAndViewSizeBounds) {
  Init();
  int h = Open(10, 20, 3, 3, 7, 12);  // view 5 x 10
  int row = 0, col = 0;
  WinMove(h, 46, 71);  // the last place the view fits
  WinRefresh();
  WinPrint(h, "@");
  WinRefresh();
  EXPECT_EQ(fake_.CharAt(46, 71), '@');
  WinMove(h, 1, 1);  // allowed although a frame could not be drawn there
  WinRefresh();
  EXPECT_EQ(fake_.CharAt(1, 1), '@');

  WinViewSize(h, 10, 20);
  WinGetViewSize(h, row, col);
  EXPECT_EQ(row, 10);
  EXPECT_EQ(col, 20);
  WinViewSize(h, 2, 3);
  WinGetViewSize(h, row, col);
  EXPECT_EQ(row, 2);
  EXPECT_EQ(col, 3);
  WinGetOrigin(h, row, col);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(col, 1);
  // A view grown at the bottom of the screen would leave it: the move is
  // tested against the size of the moment only.
  WinMove(h, 49, 78);
  WinViewSize(h, 5, 10);
  WinMove(h, 49, 78);
  WinRefresh();
  EXPECT_EQ(fake_.CharAt(49, 78), '@');
}

TEST_F(WinManagerTest, CursorSizeAndScrollFlagTakeTheLowByte) {
  Init();
  int h = Open(2, 10, 1, 1, 2, 10);
  int lines = -1;
  WinCursor(h, 0x103);
  WinGetCursor(h, lines);
  EXPECT_EQ(lines, 3);
  WinCursor(h, 300);  // low byte 44, more than the cell's 16 scan lines
  WinGetCursor(h, lines);
  EXPECT_EQ(lines, fake_.CellHeight());

  WinScroll(h, 0x100);  // the high byte counts too: still scrolling
  WinLocate(h, 2, 1);
  WinPrint(h, "0123456789");
  WinRefresh();
  EXPECT_EQ(window_test::Region(fake_, 1, 1, 2, 10), (std::vector<std::string>{"0123456789", "          "}));
}

TEST_F(WinManagerTest, ShutdownFreesEverythingAndGivesTheCursorBack) {
  Init();
  Open(5, 5, 1, 1, 5, 5);
  Open(5, 5, 1, 1, 5, 5);
  WinShutdown();
  EXPECT_EQ(testing_support::OpenWindowCount(), 0);
  int top = -7, rows = -7, cols = -7;
  WinGetTop(top);
  EXPECT_EQ(top, -7);
  WinGetSize(0, rows, cols);
  EXPECT_EQ(rows, -7);
  EXPECT_TRUE(fake_.Cursor().visible);
  EXPECT_EQ(fake_.Cursor().lines, 2);  // the bottom two scan lines
  // Nothing is drawn any more, and the screen is not cleared.
  fake_.Video().fill(platform::Cell{'z', 0x12});
  WinRefresh();
  WinPrint(1, "x");
  EXPECT_EQ(fake_.CharAt(1, 1), 'z');
  // The library can be set up again.
  Init();
  EXPECT_EQ(Open(5, 5, 1, 1, 5, 5), 1);
}

}  // namespace
