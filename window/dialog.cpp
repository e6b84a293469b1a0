// The dialog routines shared by every feature, the key wait with its two
// global keys, and the once-a-second clock event's settings.
#include "window/dialog.h"

#include "platform/platform.h"
#include "window/control.h"
#include "window/events.h"
#include "window/keys.h"
#include "window/retrace.h"
#include "window/win.h"

namespace window {

WindowState State;

void ScreenUpdate() { WinRefresh(); }

// Sets the window up from State but draws nothing; the dialog appears at the caller's next
// ScreenUpdate.
void OpenDialog() {
  int h = State.DlgWindow;
  WinTitle(h, "", 0, 0);
  WinShadow(h, "\xFF", 8, 0);
  WinFrame(h, 2, State.DlgFrameColor, 0);
  // Colour 0 stands for a dialog without a frame, so the double frame and the shadow set just
  // above are taken off again.
  if (State.DlgFrameColor == 0) {
    WinFrame(h, 0, 0, 0);
    WinShadow(h, "", 0, 0);
  }
  WinViewSize(h, State.DlgHeight, State.DlgWidth);
  WinColor(h, State.DlgTextColor, 0);
  WinCls(h);
  WinLocate(h, 1, 1);
  WinMove(h, State.DlgRow, State.DlgCol);
  WinHide(h, 0);
}

void OpenDialogAt(const DialogLook& look) {
  State.DlgWindow = look.window;
  State.DlgCol = look.col;
  State.DlgRow = look.row;
  State.DlgWidth = look.width;
  State.DlgHeight = look.height;
  State.DlgFrameColor = look.frame_color;
  State.DlgTextColor = look.text_color;
  OpenDialog();
}

void PutText(int row, int col, int fg, const std::string& text) {
  WinColor(1, fg, 0);
  WinLocate(1, row, col);
  WinPrint(1, text);
}

// Unlike OpenDialog, this neither clears the window nor moves its cursor, so a dialog already
// filled keeps its text.
void RestyleDialog() {
  WinColor(State.DlgWindow, State.RestyleColor, 0);
  WinMove(State.DlgWindow, State.DlgRow, State.DlgCol);
  WinShadow(State.DlgWindow, "\xFF", 8, 0);
}

void HideDialogs() {
  for (int h = 1; h <= 3; ++h) WinHide(h, 1);
  ScreenUpdate();
}

// Callers never get control back, so the dialogs have to be hidden before the throw.
void ReturnToMain() {
  HideDialogs();
  throw ContinueAtMain{};
}

namespace {

// A message in its one-line dialog, held for about 2.4 s, then hidden.
void HoldMessage(const DialogLook& look, const std::string& text) {
  // The text goes to window 1 whatever look says, so look.window must be 1.
  OpenDialogAt(look);
  WinPrint(1, text);
  ScreenUpdate();
  RetraceDelay(3000);
  HideDialogs();
}

}  // namespace

namespace {

// The box is 34 columns wide for every text and nothing here centres the text in it; callers pad
// it with blanks.
void HoldCentredMessage(const std::string& text) {
  HoldMessage({.window = 1, .col = 22, .row = 8, .width = 34, .height = 1, .frame_color = 7, .text_color = 15}, text);
}

}  // namespace

void ShowMessage(const std::string& text) {
  HoldCentredMessage(text);
  throw ContinueAtMain{};
}

void ShowNotice(const std::string& text, int frame_color) {
  const int width = static_cast<int>(text.size());
  HoldMessage({.window = 1,
               .col = (80 - width) / 2 + 1,
               .row = 8,
               .width = width,
               .height = 1,
               .frame_color = frame_color,
               .text_color = 15},
              text);
}

void HoldDiskError() { HoldCentredMessage("  There Has Been A Disk Error!   "); }

void DiskError() {
  HoldDiskError();
  throw ContinueAtMain{};
}

void SaveError(const std::string& dos_name) {
  // ShowMessage throws, so DiskError is reached only for a file that is not hard-linked.
  if (platform::Current().HardLinked(dos_name)) ShowMessage(" Cannot Save A Hard-Linked File! ");
  DiskError();
}

void SlideWindowUp() {
  // Starts below the 25 visible rows and redraws after each single row. With SlideEndRow above 27
  // the window is not moved at all.
  for (int row = 27; row >= State.SlideEndRow; --row) {
    WinMove(State.SlideWindow, row, State.SlideCol);
    ScreenUpdate();
    RetraceDelay(10);
  }
}

void MoveWindowByArrow(int scan, const MoveLimits& limits) {
  switch (scan) {
    case platform::kLeft: --State.DlgCol; break;
    case platform::kRight: ++State.DlgCol; break;
    case platform::kDown: ++State.DlgRow; break;
    case platform::kUp: --State.DlgRow; break;
    default: break;
  }
  // The step is taken first and then pulled back: Right at max_col goes one too far and returns.
  // The place is kept in State, so a later RestyleDialog uses it.
  if (State.DlgCol < limits.min_col) State.DlgCol = limits.min_col;
  if (State.DlgCol > limits.max_col) State.DlgCol = limits.max_col;
  if (State.DlgRow > limits.max_row) State.DlgRow = limits.max_row;
  if (State.DlgRow < limits.min_row) State.DlgRow = limits.min_row;
  WinMove(1, State.DlgRow, State.DlgCol);
  ScreenUpdate();
}

void PollKey() { TakeKey(ReadKey()); }

void TakeKey(const std::string& key) {
  State.KeyText = key;
  // Cleared for every key, so the flag speaks only of the latest one.
  State.HelpRequested = false;
  if (ScanCode(State.KeyText) == platform::kF10) {
    if (State.endCallHandler != nullptr)
      State.endCallHandler();
    else
      ScreenUpdate();
  }
  // Reads KeyText again, so if the F10 handler polled keys itself, its last key is the one tested.
  if (ScanCode(State.KeyText) == platform::kF1) State.HelpRequested = true;
}

std::string ReadKey() { return NextEvent({platform::EventKind::kKey}).key; }

void SetClockHandler(ClockHandler handler) {
  State.clockHandler = handler;
  State.clockDue = true;
  platform::Current().SetSecondHandler(ServeSecond);
}
void ClockOn(bool on) { State.clockOn = on; }
bool ClockIsOn() { return State.clockOn; }

void SetEndCallHandler(EndCallHandler handler) { State.endCallHandler = handler; }

}  // namespace window
