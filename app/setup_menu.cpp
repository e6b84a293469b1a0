// The setup menu: every colour and modem option, changed in memory at once
// (colour changes repaint the main screen behind the menu), then Save, Use
// or Escape, which puts back the values the menu was opened with.
#include <string>

#include "app/features.h"
#include "app/main_screen.h"
#include "core/key_wait.h"
#include "core/run_options.h"
#include "core/settings.h"
#include "core/state.h"
#include "modem/modem.h"
#include "platform/platform.h"
#include "window/control.h"
#include "window/dialog.h"
#include "window/keys.h"
#include "window/win.h"
#include "window/winput.h"

namespace app {
namespace {

using namespace window;
using core::SettingsRecord;

// Row and column count from 1 inside the menu window, the same numbering that At uses.
struct Label {
  int row, col;
  const char* text;
};

// Items 1 to 23 in light cyan, the key letters of items 24 to 40 in white
// on blue completing their words.
constexpr Label kWords[] = {
    {1, 4, " - Screen Lines Color"},
    {2, 4, " - Screen Background Color"},
    {3, 4, " - Title Text Color"},
    {4, 4, " - Title Background Color"},
    {5, 4, " - Highlight Text Color"},
    {6, 4, " - Highlight Background Color"},
    {7, 4, " - Normal Text Color"},
    {8, 4, " - Normal Text Background Color"},
    {10, 2, "Modem Connected To COM  :,  :,  :,  :"},
    {11, 2, "Log All Calls To Disk "},
    {11, 25, "es or "},
    {11, 32, "o"},
    {12, 3, "one or "},
    {12, 11, "ulse Dial"},
    {13, 2, "Modem Wait (Seconds) Before Hangup "},
    {15, 3, "olume of Modem Speaker"},
    {17, 3, "ial Prefix:"},
    {18, 3, "odem Setup:"},
    {16, 6, "- Select Modem Speed In BPS"},
    {14, 2, "Command Delay (X 10 Milliseconds)"},
    {19, 3, "ave    "},
    {19, 12, "se    "},
    {19, 26, "Restore Original Settings"},
};
// Drawn after kWords, because several of these letters fill gaps left in the words. In row 10 the
// text starts at column 2 and its first colon falls on column 26, so the "1" at column 25 lands
// just before it.
constexpr Label kKeys[] = {
    {10, 25, "1"},  {10, 29, "2"},  {10, 33, "3"},  {10, 37, "4"}, {11, 24, "Y"},       {11, 31, "N"},
    {12, 2, "T"},   {12, 10, "P"},  {13, 37, "+-"}, {15, 2, "V"},  {17, 2, "D"},        {18, 2, "M"},
    {16, 2, "TAB"}, {14, 37, "<>"}, {19, 2, "S"},   {19, 11, "U"}, {19, 19, "Escape-"},
};

// Prints in whatever colour the last WinColor set for window 1, so callers choose the colour
// first.
void At(int row, int col, const std::string& text) {
  WinLocate(1, row, col);
  WinPrint(1, text);
}

// Colours outside the table (only from a hand-edited file) show as blanks.
std::string ColorName(int color) { return color >= 0 && color < 16 ? core::ColorNames[color] : std::string(10, ' '); }

// The padding to a fixed 31 characters wipes out the rest of a longer text shown there before.
std::string Field31(const std::string& text) {
  std::string shown = text.substr(0, 31);
  return shown + std::string(31 - shown.size(), ' ');
}

// ChangeValue steps numbers without checking them, and the limits are applied here: a wait of 60
// stepped to 61 goes back to 60, while a volume stepped from 3 to 4 wraps to 0. A negative volume
// is left alone.
void ClampValues() {
  SettingsRecord& s = core::State.Settings;
  s.hangupWait = s.hangupWait < 0 ? 0 : s.hangupWait > 60 ? 60 : s.hangupWait;
  s.commandDelay = s.commandDelay < 0 ? 0 : s.commandDelay > 99 ? 99 : s.commandDelay;
  if (s.speakerVolume > 3) s.speakerVolume = 0;
}

// Call this after every change of a value, since it also brings the settings themselves into
// range. Values are printed over the old ones, so the shorter forms carry blanks: "300 " covers
// the last digit of "9600".
void ShowValues() {
  ClampValues();
  const SettingsRecord& s = core::State.Settings;
  WinColor(1, 15, 0);
  const int colors[8] = {s.linesColor,         s.screenBackColor,    s.titleTextColor,  s.titleBackColor,
                         s.highlightTextColor, s.highlightBackColor, s.normalTextColor, s.normalBackColor};
  // The order of colors must match the rows 1 to 8 of kWords and the pairs in StepColor, which tie
  // F2 to row 1 and F9 to row 8.
  for (int i = 0; i < 8; ++i) At(i + 1, 41, ColorName(colors[i]));
  At(10, 41, "COM " + std::to_string(s.comPort) + ":");
  At(11, 41, s.logCalls == 1 ? "YES" : "NO ");
  At(12, 41, s.dialMethod == 1 ? "TONE " : "PULSE");
  At(13, 40, core::PrintForm(s.hangupWait));
  At(14, 40, core::PrintForm(s.commandDelay));
  static const char* const kVolumes[4] = {"Off ", "Low ", "Med ", "High"};
  At(15, 41, s.speakerVolume >= 0 && s.speakerVolume <= 3 ? kVolumes[s.speakerVolume] : "    ");
  At(16, 41, std::to_string(s.modemSpeed) + " ");
  At(17, 15, Field31(s.dialPrefix));
  At(18, 15, Field31(s.modemSetup));
  ScreenUpdate();
}

void DrawMenu() {
  OpenDialogAt({.window = 1, .col = 15, .row = 4, .width = 51, .height = 19, .frame_color = 10, .text_color = 15});
  WinTitle(1, std::string(18, '\xCD') + " SETUP MENU ", 10, 0);
  for (int row = 1; row <= 8; ++row) At(row, 2, "F" + std::to_string(row + 1));
  WinColor(1, 11, 0);
  for (const Label& l : kWords) At(l.row, l.col, l.text);
  WinColor(1, 15, 1);
  for (const Label& l : kKeys) At(l.row, l.col, l.text);
  ShowValues();
}

// The main screen behind the menu in the current colours.
void RepaintMainScreen() {
  // The frame comes first because its lines blank the list rows, which ShowPage then fills again.
  DrawMainScreen();
  ShowPage();
}

// F2 to F9: the colour steps on, wrapping, and never equals the other
// colour of its pair.
void StepColor(int scan) {
  SettingsRecord& s = core::State.Settings;
  // Each entry holds the colour to change, then the one it must differ from. Text and line colours
  // sit at even indexes and backgrounds at odd ones, which the choice of top relies on.
  int* pairs[8][2] = {{&s.linesColor, &s.screenBackColor},
                      {&s.screenBackColor, &s.linesColor},
                      {&s.titleTextColor, &s.titleBackColor},
                      {&s.titleBackColor, &s.titleTextColor},
                      {&s.highlightTextColor, &s.highlightBackColor},
                      {&s.highlightBackColor, &s.highlightTextColor},
                      {&s.normalTextColor, &s.normalBackColor},
                      {&s.normalBackColor, &s.normalTextColor}};
  int i = scan - platform::kF2;
  // Text colours run from 0 to 15, backgrounds only from 0 to 7.
  int top = i % 2 == 0 ? 15 : 7;
  int& color = *pairs[i][0];
  auto step = [&] { color = color + 1 > top ? 0 : color + 1; };
  step();
  // One extra step is enough, as there is only one colour to avoid. With lines at 15 on background
  // 0, F2 wraps to 0, meets the background and goes on to 1.
  if (color == *pairs[i][1]) step();
  // The menu is hidden while window 0 is redrawn, then shown again on top of it.
  WinHide(1, 1);
  RepaintMainScreen();
  WinHide(1, 0);
  ScreenUpdate();
  ShowValues();
}

// D and M: the text is edited in window 3 laid exactly over its value.
void EditText(std::string& text, int row_offset) {
  // Taken from the dialog state because the arrow keys may have moved the menu since it was
  // opened.
  int menu_row = window::State.DlgRow, menu_col = window::State.DlgCol;
  OpenDialogAt(
      {.window = 3, .col = menu_col, .row = menu_row, .width = 31, .height = 1, .frame_color = 0, .text_color = 15});
  // Menu row 17 lies 16 rows below the menu's first row, hence the offsets 16 and 17 from
  // SetupMenu; the value's column 15 likewise gives 14.
  WinMove(3, menu_row + row_offset, menu_col + 14);
  // Opening window 3 was only for the edit; the menu in window 1 becomes the current dialog again.
  window::State.DlgWindow = 1;
  ScreenUpdate();
  std::string kept = text, edited = text, key;
  // Works on a copy, so the setting changes only once the input has ended. Enter and Escape end
  // it, and key tells which.
  WinInput(3, core::EditableChars(), "\r\x1b", std::string(1, '\0'), 30, kAtTextEnd, edited, key);
  for (auto& c : edited)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  WinHide(3, 1);
  text = key == "\x1b" ? kept : edited;
  ShowValues();
}

// Never returns. The old settings go back before the repaint, which reads its colours from them.
void Leave(const SettingsRecord& opening) {
  core::State.Settings = opening;
  HideDialogs();
  RepaintMainScreen();
  ScreenUpdate();
  throw ContinueAtMain{};
}

// Takes no settings, since the changes are already in core::State.Settings.
void Save() {
  WinCls(1);
  ScreenUpdate();
  WinColor(1, 31, 0);
  At(8, 17, "Saving CONFDAT.DAT");
  ScreenUpdate();
  modem::ModemSetUp(modem::AfterSetUp::kSaveSettings, false);  // saves, then continues at the main loop
}

// Keys that change a value; false for keys the menu ignores.
bool ChangeValue(char key) {
  // Steps may leave the range here; the caller must follow a true result with ShowValues, which
  // corrects them.
  SettingsRecord& s = core::State.Settings;
  switch (key) {
    case '1':
    case '2':
    case '3':
    case '4': s.comPort = key - '0'; return true;
    case 'Y': s.logCalls = 1; return true;
    case 'N': s.logCalls = 2; return true;
    case 'T': s.dialMethod = 1; return true;
    case 'P': s.dialMethod = 2; return true;
    case 'V': ++s.speakerVolume; return true;
    case '\t':
      // Goes 300, 1200, 2400, 9600 and back to 300; a speed outside this list also becomes 300.
      s.modemSpeed = s.modemSpeed == 300 ? 1200 : s.modemSpeed == 1200 ? 2400 : s.modemSpeed == 2400 ? 9600 : 300;
      return true;
    case '-':
    case '_': --s.hangupWait; return true;
    case '+':
    case '=': ++s.hangupWait; return true;
    case '<':
    case ',': --s.commandDelay; return true;
    case '>':
    case '.': ++s.commandDelay; return true;
    default: return false;
  }
}

}  // namespace

void SetupMenu() {
  // Copied before DrawMenu, whose ShowValues may already clamp values, so Escape undoes that too.
  const SettingsRecord opening = core::State.Settings;
  DrawMenu();
  for (;;) {
    // The returned key is not used; the code below reads it from window::State.KeyText.
    core::NextKey(
        "\xB3"
        "Configuring");
    if (window::State.HelpRequested) continue;
    if (IsExtended(window::State.KeyText)) {
      const int scan = ScanCode(window::State.KeyText);
      // At column 28 the 51 columns end at 78, and at row 5 the 19 rows end at 23, which leaves
      // room for the frame on an 80 by 25 screen.
      MoveWindowByArrow(scan, {.min_col = 2, .max_col = 28, .min_row = 2, .max_row = 5});
      if (scan >= platform::kF2 && scan <= platform::kF9) StepColor(scan);
      continue;
    }
    char key = window::State.KeyText[0];
    if (key >= 'a' && key <= 'z') key = static_cast<char>(key - 32);
    if (key == 27) Leave(opening);
    if (key == 'S') Save();
    // Unlike Escape, this keeps the changed settings in memory and sets up the modem with them.
    if (key == 'U') {
      HideDialogs();
      modem::ModemSetUp(modem::AfterSetUp::kMainLoop, false);  // continues at the main loop
    }
    if (key == 'D') {
      EditText(core::State.Settings.dialPrefix, 16);
    } else if (key == 'M') {
      EditText(core::State.Settings.modemSetup, 17);
    } else if (ChangeValue(key)) {
      ShowValues();
    }
  }
}

}  // namespace app
