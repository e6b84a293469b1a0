// The dialog routines every feature shares: the four dialog windows are
// prepared from the shared settings below, keys are read through the one
// event wait with F1 and F10 served, and a feature ends by going back to
// the main loop.
#pragma once

#include <string>

namespace window {

using ClockHandler = void (*)();
using EndCallHandler = void (*)();

// The dialog settings and key state every feature shares, with their
// start-up values.
struct WindowState {
  // The dialog OpenDialog prepares.
  int DlgWindow = 1, DlgRow = 1, DlgCol = 1, DlgWidth = 1, DlgHeight = 1, DlgFrameColor = 0, DlgTextColor = 7;
  int RestyleColor = 7;
  int SlideWindow = 1, SlideCol = 1, SlideEndRow = 1;
  // Filled by PollKey.
  std::string KeyText;
  bool HelpRequested = false;
  // The once-a-second clock event and the F10 handler, set by start-up.
  ClockHandler clockHandler = nullptr;
  EndCallHandler endCallHandler = nullptr;
  bool clockOn = false;
  // A clock just armed runs at the next wait, without waiting for a second.
  bool clockDue = false;
};

extern WindowState State;

void ScreenUpdate();
void OpenDialog();

// The seven shared settings of one dialog.
struct DialogLook {
  int window = 1, col = 1, row = 1, width = 1, height = 1, frame_color = 0, text_color = 7;
};
// Sets DlgWindow to DlgTextColor from look, then OpenDialog.
void OpenDialogAt(const DialogLook& look);
// Writes text at (row, col) of window 1 in colour fg on black.
void PutText(int row, int col, int fg, const std::string& text);
void RestyleDialog();
void HideDialogs();
[[noreturn]] void ReturnToMain();
[[noreturn]] void ShowMessage(const std::string& text);
// A one-line notice held as long as ShowMessage holds its message, in a
// box as wide as the text, centred on row 8, framed in frame_color; returns
// afterwards.
void ShowNotice(const std::string& text, int frame_color);
[[noreturn]] void DiskError();
// The disk error message alone, for a caller that goes on by itself.
void HoldDiskError();
// The disk error path after a failed save; a file with several hard links,
// which a save refuses, gets a message of its own.
[[noreturn]] void SaveError(const std::string& dos_name);
void SlideWindowUp();
// Where the arrow keys may move the dialog's top-left corner to.
struct MoveLimits {
  int min_col = 1, max_col = 1, min_row = 1, max_row = 1;
};
// Moves window 1 and the dialog's place one step by the arrow key scan,
// kept within limits; another key moves nothing.
void MoveWindowByArrow(int scan, const MoveLimits& limits);
// Waits for the next key (the clock and the hooks served meanwhile) and
// serves F10 (EndCall) and F1 (HelpRequested); KeyText holds the key.
void PollKey();
// PollKey's serving of a key a screen got from NextEvent.
void TakeKey(const std::string& key);
// The next key without F1 and F10 served (the line editor, the opening
// screen, the calculator); the clock and the hooks are served meanwhile.
std::string ReadKey();

// Called once a second between steps (the row 25 clock), and at the first
// wait after it was set.
void SetClockHandler(ClockHandler handler);
void ClockOn(bool on);
bool ClockIsOn();
// F10: ends the call in progress.
void SetEndCallHandler(EndCallHandler handler);

}  // namespace window
