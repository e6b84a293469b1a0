// The dialog routines every feature shares: the four dialog windows are
// prepared from the shared settings below, keys are read without waiting
// with F1 and F10 served, and a feature ends by going back to the main loop.
#pragma once

#include <string>

namespace window {

// Shared dialog settings (see OpenDialog).
extern int DlgWindow, DlgRow, DlgCol, DlgWidth, DlgHeight, DlgFrameColor, DlgTextColor;
extern int RestyleColor;
extern int SlideWindow, SlideCol, SlideEndRow;
extern int ExtKey;
extern int MoveMinCol, MoveMaxCol, MoveMinRow, MoveMaxRow;
// Filled by PollKey.
extern std::string KeyText;
extern int HelpRequested;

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
[[noreturn]] void DiskError();
// The disk error path after a failed save; a file with several hard links,
// which a save refuses, gets a message of its own.
[[noreturn]] void SaveError(const std::string& dos_name);
void SlideWindowUp();
void MoveWindowByArrow();
void PollKey();
// A key without F1 and F10 served (screens that read the keyboard directly).
std::string ReadKey();

// Called once a second between steps (the row 25 clock); set by the app.
using ClockHandler = void (*)();
void SetClockHandler(ClockHandler handler);
void ClockOn(bool on);
bool ClockIsOn();
// Services the clock event if a second began since the last service.
void ServiceClock();
// F10: ends the call in progress; set by the dialer.
using EndCallHandler = void (*)();
void SetEndCallHandler(EndCallHandler handler);

// Restores the shared settings to their start-up values (tests).
void ResetDialogsForTest();

}  // namespace window
