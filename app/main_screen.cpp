// The main screen. Everything is drawn on window 0 with the colours of the
// settings; the lines are code page 437 box characters.
#include "app/main_screen.h"

#include <string>

#include "build_config.h"
#include "core/directory.h"
#include "core/settings.h"
#include "core/state.h"
#include "window/dialog.h"
#include "window/win.h"

namespace app {

namespace {

// The screen colours of the run.
const core::SettingsRecord& Settings() { return core::State.Settings; }

// One frame line: the corners or joints at columns 1, 23, 41 and 80.
std::string FrameLine(char left, char fill, char joint, char right) {
  return left + std::string(21, fill) + joint + std::string(17, fill) + joint + std::string(38, fill) + right;
}

void Print(int row, int col, const std::string& text) {
  window::WinLocate(0, row, col);
  window::WinPrint(0, text);
}

// Entry text, whose bytes show as their glyphs whatever they are.
void PrintEntryText(int row, int col, const std::string& text) {
  window::WinLocate(0, row, col);
  window::WinPrintGlyphs(0, text);
}

void DrawFrame() {
  window::WinColor(0, Settings().linesColor, Settings().screenBackColor);
  Print(1, 1, FrameLine('\xC9', '\xCD', '\xD1', '\xBB'));
  for (int row = 2; row <= 24; ++row) Print(row, 1, FrameLine('\xBA', ' ', '\xB3', '\xBA'));
  Print(3, 1, FrameLine('\xC7', '\xC4', '\xC5', '\xB6'));
  Print(18, 1, FrameLine('\xC7', '\xC4', '\xC1', '\xB6'));
  // The last cell of row 25 must not scroll the window.
  window::WinScroll(0, 0);
  Print(25, 1, '\xC8' + std::string(78, '\xCD') + '\xBC');
}

void DrawColumnTitles() {
  window::WinColor(0, Settings().titleTextColor, Settings().titleBackColor);
  Print(2, 2, "#        Name        ");
  Print(2, 24, "  Phone Number   ");
  Print(2, 42, "                  Notes               ");
}

struct KeyPair {
  const char* key;
  const char* text;
};

// Four pairs a row, each row filling columns 2 to 79.
constexpr KeyPair kKeySummary[6][4] = {
    {{"\x18", "--Up 1 Line    "},
     {"Pg Up", "---Up 1 Page      "},
     {"Home", "-Top Of List       "},
     {"Ins", "-Insert Entry"}},
    {{"\x19", "--Down 1 Line  "},
     {"Pg Down", "-Down 1 Page    "},
     {"End", "--Bottom Of List    "},
     {"Del", "-Delete Entry"}},
    {{"F", "--Find Entry   "},
     {"Enter", "---Dial Entry     "},
     {"E/N", "--Edit Entry/Notes  "},
     {"S", "---Sort Entries"}},
    {{"P", "--PrintDIR     "},
     {"H", "-------Hang Up Modem  "},
     {"Z", "----Zippy Calendar    "},
     {"Q", "---Quick Memo  "}},
    {{"A", "--Area Codes   "},
     {"C", "-------Calculator     "},
     {"D", "----DOS Shell         "},
     {"G", "---Hangman Game"}},
    {{"M", "--Manual Dial  "},
     {"T", "-------Time Zones     "},
     {"V", "----View Log          "},
     {"X", "---Configure   "}},
};

void DrawKeySummary() {
  for (int r = 0; r < 6; ++r) {
    window::WinLocate(0, 19 + r, 2);
    for (const KeyPair& pair : kKeySummary[r]) {
      window::WinColor(0, Settings().highlightTextColor, Settings().highlightBackColor);
      window::WinPrint(0, pair.key);
      window::WinColor(0, Settings().normalTextColor, Settings().normalBackColor);
      window::WinPrint(0, pair.text);
    }
  }
}

void DrawTopRow() {
  window::WinColor(0, Settings().normalTextColor, Settings().normalBackColor);
  Print(1, 5, " - Help ");
  Print(1, 72, " - Exit ");
  window::WinColor(0, Settings().highlightTextColor, Settings().highlightBackColor);
  Print(1, 2, " F1");
  Print(1, 68, " Esc");
  const std::string title = std::string(" Ringlore V") + build_config::kVersion + " ";
  Print(1, (80 - static_cast<int>(title.size())) / 2, title);
}

// The three shown fields of a slot in its list row.
void DrawEntryRow(int slot, int row) {
  const core::Entry entry = slot >= 1 && slot <= core::kDirectorySlots ? core::State.Directory[slot] : core::Entry();
  PrintEntryText(row, 2, entry.name);
  PrintEntryText(row, 24, entry.number.substr(0, core::kNumberShown));
  PrintEntryText(row, 42, entry.notes);
}

}  // namespace

void DrawMainScreen() {
  DrawFrame();
  DrawColumnTitles();
  DrawKeySummary();
  DrawTopRow();
}

int PageStart(int entry) {
  int offset = entry - 1;
  int page = offset >= 0 ? offset / kPageRows : -((-offset + kPageRows - 1) / kPageRows);
  return page * kPageRows + 1;
}

void DrawPageRows() {
  int start = PageStart(core::State.CurrentEntry);
  window::WinColor(0, Settings().normalTextColor, Settings().normalBackColor);
  for (int k = 0; k < kPageRows; ++k) DrawEntryRow(start + k, kFirstListRow + k);
}

void ShowPage() {
  DrawPageRows();
  // The highlight swaps the normal colours; a bright text colour becomes
  // its dark form, since a background is 0 to 7.
  int bg = Settings().normalTextColor > 7 ? Settings().normalTextColor - 8 : Settings().normalTextColor;
  window::WinColor(0, Settings().normalBackColor, bg);
  const int current = core::State.CurrentEntry;
  const int row = current - PageStart(current) + kFirstListRow;
  DrawEntryRow(current, row);
  window::WinRestCursor(row, 2);  // a terminal that cannot hide its cursor shows it on the highlight
  window::WinColor(0, Settings().titleTextColor, Settings().titleBackColor);
  Print(2, 4, std::to_string(current) + "   ");
  window::ScreenUpdate();
}

}  // namespace app
