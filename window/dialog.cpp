// The dialog routines shared by every feature, the key poll with its two
// global keys, and the once-a-second clock event.
#include "window/dialog.h"

#include "platform/platform.h"
#include "window/control.h"
#include "window/helpers.h"
#include "window/win.h"

namespace window {

int DlgWindow = 1, DlgRow = 1, DlgCol = 1, DlgWidth = 1, DlgHeight = 1, DlgFrameColor = 0, DlgTextColor = 7;
int RestyleColor = 7;
int SlideWindow = 1, SlideCol = 1, SlideEndRow = 1;
int ExtKey = 0;
int MoveMinCol = 1, MoveMaxCol = 1, MoveMinRow = 1, MoveMaxRow = 1;
std::string KeyText;
int HelpRequested = 0;

namespace {
ClockHandler clock_handler = nullptr;
EndCallHandler end_call_handler = nullptr;
bool clock_on = false;
}  // namespace

void ScreenUpdate() { WinRefresh(); }

void OpenDialog() {
  int h = DlgWindow;
  WinTitle(h, "", 0, 0);
  WinShadow(h, "\xFF", 8, 0);
  WinFrame(h, 2, DlgFrameColor, 0);
  if (DlgFrameColor == 0) {
    WinFrame(h, 0, 0, 0);
    WinShadow(h, "", 0, 0);
  }
  WinViewSize(h, DlgHeight, DlgWidth);
  WinColor(h, DlgTextColor, 0);
  WinCls(h);
  WinLocate(h, 1, 1);
  WinMove(h, DlgRow, DlgCol);
  WinHide(h, 0);
}

void OpenDialogAt(const DialogLook& look) {
  DlgWindow = look.window;
  DlgCol = look.col;
  DlgRow = look.row;
  DlgWidth = look.width;
  DlgHeight = look.height;
  DlgFrameColor = look.frame_color;
  DlgTextColor = look.text_color;
  OpenDialog();
}

void PutText(int row, int col, int fg, const std::string& text) {
  WinColor(1, fg, 0);
  WinLocate(1, row, col);
  WinPrint(1, text);
}

void RestyleDialog() {
  WinColor(DlgWindow, RestyleColor, 0);
  WinMove(DlgWindow, DlgRow, DlgCol);
  WinShadow(DlgWindow, "\xFF", 8, 0);
}

void HideDialogs() {
  for (int h = 1; h <= 3; ++h) WinHide(h, 1);
  ScreenUpdate();
}

void ReturnToMain() {
  HideDialogs();
  throw ContinueAtMain{};
}

void ShowMessage(const std::string& text) {
  OpenDialogAt({.window = 1, .col = 22, .row = 8, .width = 34, .height = 1, .frame_color = 7, .text_color = 15});
  WinPrint(1, text);
  ScreenUpdate();
  RetraceDelay(3000);
  HideDialogs();
  throw ContinueAtMain{};
}

void DiskError() { ShowMessage("  There Has Been A Disk Error!   "); }

void SaveError(const std::string& dos_name) {
  if (platform::Current().HardLinked(dos_name)) ShowMessage(" Cannot Save A Hard-Linked File! ");
  DiskError();
}

void SlideWindowUp() {
  for (int row = 27; row >= SlideEndRow; --row) {
    WinMove(SlideWindow, row, SlideCol);
    ScreenUpdate();
    RetraceDelay(10);
  }
}

void MoveWindowByArrow() {
  switch (ExtKey) {
    case 75: --DlgCol; break;
    case 77: ++DlgCol; break;
    case 80: ++DlgRow; break;
    case 72: --DlgRow; break;
    default: break;
  }
  if (DlgCol < MoveMinCol) DlgCol = MoveMinCol;
  if (DlgCol > MoveMaxCol) DlgCol = MoveMaxCol;
  if (DlgRow > MoveMaxRow) DlgRow = MoveMaxRow;
  if (DlgRow < MoveMinRow) DlgRow = MoveMinRow;
  WinMove(1, DlgRow, DlgCol);
  ScreenUpdate();
}

void PollKey() {
  KeyText = ReadKey();
  HelpRequested = 0;
  if (CharAt(KeyText, 2) == 68) {
    if (end_call_handler != nullptr)
      end_call_handler();
    else
      ScreenUpdate();
  }
  if (CharAt(KeyText, 2) == 59) HelpRequested = 1;
}

std::string ReadKey() {
  ServiceClock();
  return platform::Current().PollKey();
}

void SetClockHandler(ClockHandler handler) { clock_handler = handler; }
void ClockOn(bool on) { clock_on = on; }
bool ClockIsOn() { return clock_on; }

void ServiceClock() {
  // The tick is taken even while the clock is off, so that switching it on
  // again does not fire at once for a second long gone.
  bool ticked = platform::Current().ClockTicked();
  if (ticked && clock_on && clock_handler != nullptr) clock_handler();
}

void SetEndCallHandler(EndCallHandler handler) { end_call_handler = handler; }

void ResetDialogsForTest() {
  DlgWindow = DlgRow = DlgCol = DlgWidth = DlgHeight = 1;
  DlgFrameColor = 0;
  DlgTextColor = RestyleColor = 7;
  SlideWindow = SlideCol = SlideEndRow = 1;
  ExtKey = 0;
  MoveMinCol = MoveMaxCol = MoveMinRow = MoveMaxRow = 1;
  KeyText.clear();
  HelpRequested = 0;
  clock_handler = nullptr;
  end_call_handler = nullptr;
  clock_on = false;
}

}  // namespace window
