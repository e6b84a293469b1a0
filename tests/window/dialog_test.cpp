// The shared dialog routines on the four start-up windows: preparing a
// dialog, the message that ends in the main loop, sliding and moving
// windows, and the key poll with F1, F10 and the clock.
#include "window/dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/fake_screen.h"
#include "tests/window/cells.h"
#include "window/keys.h"
#include "window/retrace.h"
#include "window/win.h"

namespace {

using namespace window;
using Rows = std::vector<std::string>;
using window_test::Attrs;
using window_test::Region;
using window_test::Repeat;

const std::string kBack = "▒";  // code 177, with which start-up fills window 0 in colour 11 on 0

class DialogTest : public testing_support::FakeScreenTest {
 protected:
  DialogTest() {
    SetUpWindows();
    WinHide(1, 1);
  }
  void Dialog(int handle, int row, int col, int width, int height, int frame, int text) {
    State.DlgWindow = handle;
    State.DlgRow = row;
    State.DlgCol = col;
    State.DlgWidth = width;
    State.DlgHeight = height;
    State.DlgFrameColor = frame;
    State.DlgTextColor = text;
    OpenDialog();
  }
  static std::string Times(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  }
  // The screen cell (1-based) where a window's buffer cell 1,1 shows, found
  // by a marker character; {0, 0} when it is not on the visible screen.
  std::pair<int, int> Where(int handle) {
    WinLocate(handle, 1, 1);
    WinPrint(handle, "\x01");
    ScreenUpdate();
    for (int r = 1; r <= 50; ++r)
      for (int c = 1; c <= 80; ++c)
        if (fake_.CharAt(r, c) == 1) return {r, c};
    return {0, 0};
  }
};

TEST_F(DialogTest, OpenDialogWithAFrameClearsAndShowsTheWindow) {
  WinTitle(2, "Old title", 15, 0);
  WinPrint(2, "old text");
  WinLocate(2, 3, 7);
  Dialog(2, 5, 10, 20, 3, 14, 13);
  ScreenUpdate();
  EXPECT_EQ(Region(fake_, 4, 9, 6, 23),
            (Rows{"╔" + Times("═", 20) + "╗" + kBack, "║" + std::string(20, ' ') + "║" + kBack,
                  "║" + std::string(20, ' ') + "║" + kBack, "║" + std::string(20, ' ') + "║" + kBack,
                  "╚" + Times("═", 20) + "╝" + kBack, kBack + Times(kBack, 22)}));
  EXPECT_EQ(Attrs(fake_, 4, 9, 1), "0E");
  EXPECT_EQ(Attrs(fake_, 5, 10, 20), Repeat(0x0D, 20));
  // The attribute-only shadow: the background stays readable, darkened.
  EXPECT_EQ(Attrs(fake_, 4, 31, 1), "0B");
  for (int row = 5; row <= 8; ++row) EXPECT_EQ(Attrs(fake_, row, 31, 1), "08") << row;
  EXPECT_EQ(Attrs(fake_, 9, 9, 24), "0B" + Repeat(0x08, 22) + "0B");
  int row = 0, col = 0;
  WinGetLocate(2, row, col);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(col, 1);
}

TEST_F(DialogTest, OpenDialogWithFrameColourZeroHasNoFrameAndNoShadow) {
  Dialog(3, 5, 10, 20, 3, 14, 15);  // framed first
  Dialog(3, 5, 10, 20, 3, 0, 15);
  WinPrint(3, "plain");
  ScreenUpdate();
  EXPECT_EQ(Region(fake_, 4, 9, 5, 23),
            (Rows{Times(kBack, 23), kBack + "plain" + std::string(15, ' ') + Times(kBack, 2),
                  kBack + std::string(20, ' ') + Times(kBack, 2), kBack + std::string(20, ' ') + Times(kBack, 2),
                  Times(kBack, 23)}));
  EXPECT_EQ(Attrs(fake_, 5, 30, 2), "0B0B");
  EXPECT_EQ(Attrs(fake_, 8, 10, 22), Repeat(0x0B, 22));
}

TEST_F(DialogTest, OpenDialogIgnoresASizeOrPlaceTheWindowCannotTake) {
  Dialog(2, 5, 10, 20, 3, 7, 15);
  Dialog(2, 6, 12, 81, 3, 7, 15);  // wider than the 80-column buffer: old size
  int rows = 0, cols = 0;
  WinGetViewSize(2, rows, cols);
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(cols, 20);
  EXPECT_EQ(Where(2), std::make_pair(6, 12));
  Dialog(2, 45, 12, 20, 10, 7, 15);  // 10 rows do not fit from row 45: old place
  WinGetViewSize(2, rows, cols);
  EXPECT_EQ(rows, 10);
  EXPECT_EQ(Where(2), std::make_pair(6, 12));
}

TEST_F(DialogTest, RestyleDialogKeepsContentsFrameAndVisibility) {
  Dialog(3, 5, 10, 20, 3, 14, 15);
  WinShadow(3, "", 0, 0);
  WinPrint(3, "kept");
  WinHide(3, 1);
  State.DlgRow = 10;
  State.DlgCol = 30;
  State.RestyleColor = 12;
  RestyleDialog();
  WinPrint(3, "!");
  ScreenUpdate();
  EXPECT_EQ(fake_.CharAt(10, 30), 0xB1);  // still hidden
  WinHide(3, 0);
  ScreenUpdate();
  EXPECT_EQ(Region(fake_, 9, 29, 2, 6), (Rows{"╔═════", "║kept!"}));
  EXPECT_EQ(Attrs(fake_, 10, 30, 5), "0F0F0F0F0C");
  EXPECT_EQ(Attrs(fake_, 10, 51, 1), "08");  // the shadow is back
}

TEST_F(DialogTest, HideDialogsLeavesWindowFourAlone) {
  for (int h = 1; h <= 4; ++h) Dialog(h, 2 + 5 * h, 5, 10, 1, 7, 15);
  HideDialogs();
  EXPECT_EQ(Where(1), std::make_pair(0, 0));
  EXPECT_EQ(Where(2), std::make_pair(0, 0));
  EXPECT_EQ(Where(3), std::make_pair(0, 0));
  EXPECT_EQ(Where(4), std::make_pair(22, 5));
}

TEST_F(DialogTest, ShowMessageHoldsTheMessageAndEndsInTheMainLoop) {
  Dialog(3, 15, 10, 30, 2, 7, 15);
  Dialog(4, 20, 10, 30, 1, 7, 15);
  bool returned = false;
  Ended ended = RunFeature([&] {
    ShowMessage(" The File DIALLOG.LOG Is Missing.");
    returned = true;
  });
  EXPECT_EQ(ended, Ended::kMainLoop);
  EXPECT_FALSE(returned);
  EXPECT_NEAR(fake_.ElapsedMs(), 3000 * 25 / 31.5, 0.1);
  EXPECT_EQ(Where(3), std::make_pair(0, 0));
  EXPECT_EQ(Where(4), std::make_pair(20, 10));
  // The message is in window 1, framed, at row 8, column 22.
  WinHide(1, 0);
  ScreenUpdate();
  EXPECT_EQ(Region(fake_, 7, 21, 3, 36),
            (Rows{"╔" + Times("═", 34) + "╗", "║ The File DIALLOG.LOG Is Missing. ║", "╚" + Times("═", 34) + "╝"}));
  EXPECT_EQ(Attrs(fake_, 7, 21, 1), "07");
  EXPECT_EQ(Attrs(fake_, 8, 23, 1), "0F");
}

TEST_F(DialogTest, DiskErrorAndReturnToMainEndInTheMainLoop) {
  Dialog(2, 5, 5, 10, 1, 7, 15);
  EXPECT_EQ(RunFeature([] { DiskError(); }), Ended::kMainLoop);
  WinHide(1, 0);
  ScreenUpdate();
  EXPECT_EQ(Region(fake_, 8, 22, 1, 34)[0], "  There Has Been A Disk Error!    ");
  WinHide(1, 1);

  Dialog(2, 5, 5, 10, 1, 7, 15);
  double before = fake_.ElapsedMs();
  EXPECT_EQ(RunFeature([] { ReturnToMain(); }), Ended::kMainLoop);
  EXPECT_EQ(fake_.ElapsedMs(), before);  // no pause
  EXPECT_EQ(Where(2), std::make_pair(0, 0));
}

struct MoveCase {
  const char* what;
  int col, row, key;
  int col_after, row_after;
};

TEST_F(DialogTest, MoveWindowByArrowStaysWithinTheBounds) {
  const MoveCase cases[] = {
      {"left", 10, 10, 75, 9, 10},
      {"right", 10, 10, 77, 11, 10},
      {"up", 10, 10, 72, 10, 9},
      {"down", 10, 10, 80, 10, 11},
      {"left at the bound", 5, 10, 75, 5, 10},
      {"right at the bound", 20, 10, 77, 20, 10},
      {"up at the bound", 10, 3, 72, 10, 3},
      {"down at the bound", 10, 15, 80, 10, 15},
      {"another key moves nothing", 10, 10, 71, 10, 10},
      {"a place outside the bounds is pulled in", 30, 1, 71, 20, 3},
  };
  Dialog(1, 10, 10, 10, 2, 7, 15);
  for (const MoveCase& c : cases) {
    State.DlgWindow = 3;  // window 1 moves whatever State.DlgWindow names
    State.DlgCol = c.col;
    State.DlgRow = c.row;
    MoveWindowByArrow(c.key, {.min_col = 5, .max_col = 20, .min_row = 3, .max_row = 15});
    EXPECT_EQ(State.DlgCol, c.col_after) << c.what;
    EXPECT_EQ(State.DlgRow, c.row_after) << c.what;
    EXPECT_EQ(Where(1), std::make_pair(c.row_after, c.col_after)) << c.what;
  }
}

TEST_F(DialogTest, SlideWindowUpOneRowAStep) {
  const double step_ms = 10 * 25 / 31.5;
  Dialog(3, 10, 10, 20, 3, 7, 15);
  State.SlideWindow = 3;
  State.SlideCol = 32;
  State.SlideEndRow = 2;
  SlideWindowUp();
  EXPECT_NEAR(fake_.ElapsedMs(), 26 * step_ms, 0.01);  // rows 27 down to 2
  EXPECT_EQ(Where(3), std::make_pair(2, 32));

  double before = fake_.ElapsedMs();
  State.SlideEndRow = 28;  // below the starting row: nothing at all
  SlideWindowUp();
  EXPECT_EQ(fake_.ElapsedMs(), before);
  EXPECT_EQ(Where(3), std::make_pair(2, 32));

  State.SlideEndRow = 27;
  SlideWindowUp();
  EXPECT_EQ(Where(3), std::make_pair(27, 32));

  // A view of 25 rows cannot stand at row 27: it waits where it is and
  // rises once the row is low enough.
  Dialog(2, 3, 5, 10, 25, 7, 15);
  State.SlideWindow = 2;
  State.SlideCol = 6;
  State.SlideEndRow = 20;
  SlideWindowUp();
  EXPECT_EQ(Where(2), std::make_pair(20, 6));
}

int end_calls = 0;
void CountEndCall() { ++end_calls; }
int clock_calls = 0;
void CountClock() { ++clock_calls; }

TEST_F(DialogTest, PollKeyServesF1AndF10AndKeepsTheKey) {
  fake_.Pause(0.05).Ext(platform::kF1).Keys("a").Ext(platform::kF10).Ext(platform::kF10);
  // The wait goes through the pause: no empty key comes back.
  PollKey();
  EXPECT_EQ(State.KeyText, platform::Ext(59));
  EXPECT_EQ(State.HelpRequested, 1);
  PollKey();
  EXPECT_EQ(State.KeyText, "a");
  EXPECT_EQ(State.HelpRequested, 0);

  // Without a call in progress F10 only updates the screen.
  WinHide(1, 0);
  WinPrint(1, "shown by F10");
  EXPECT_NE(fake_.RowText(1).substr(0, 12), "shown by F10");
  PollKey();
  EXPECT_EQ(State.KeyText, platform::Ext(68));
  EXPECT_EQ(State.HelpRequested, 0);
  EXPECT_EQ(fake_.RowText(1).substr(0, 12), "shown by F10");

  end_calls = 0;
  SetEndCallHandler(CountEndCall);
  PollKey();
  EXPECT_EQ(end_calls, 1);
  EXPECT_EQ(State.KeyText, platform::Ext(68));
}

TEST_F(DialogTest, PollKeyRunsTheClockOnceASecondWhileItIsOn) {
  SetClockHandler(CountClock);
  clock_calls = 0;
  ClockOn(true);
  fake_.Pause(2.5).Keys("a");
  PollKey();
  EXPECT_EQ(State.KeyText, "a");
  EXPECT_EQ(clock_calls, 4);  // once as it was set, then seconds 0, 1 and 2 of the wait
  ClockOn(false);
  fake_.Pause(3).Keys("b");
  PollKey();  // to 5.5 s
  EXPECT_EQ(clock_calls, 4);
  // The second that began while the clock was off does not fire on
  // switching on; the next one does.
  ClockOn(true);
  fake_.Keys("c");
  PollKey();
  EXPECT_EQ(clock_calls, 4);
  fake_.Pause(0.6).Keys("d");
  PollKey();
  EXPECT_EQ(clock_calls, 5);
}

// The waits of the screens without F1 and F10 (the line editor, the
// opening screen) and the pauses run the clock too; a pause leaves the keys
// typed meanwhile waiting.
TEST_F(DialogTest, EveryWaitRunsTheClock) {
  SetClockHandler(CountClock);
  clock_calls = 0;
  ClockOn(true);
  fake_.Pause(1.5).Keys("a");
  EXPECT_EQ(ReadKey(), "a");
  EXPECT_EQ(clock_calls, 3);  // as it was set, seconds 0 and 1
  fake_.Keys("b");
  RetraceDelay(3000);  // 2.38 s: from 1.5 s to 3.88 s
  EXPECT_EQ(clock_calls, 5);
  EXPECT_EQ(ReadKey(), "b");
  ClockOn(false);
}

}  // namespace
