// The calculator screen (C): the picture of a pocket calculator in window 1,
// the tape and the entry line in its display, the memory mark beside it.
// The rules live in calculator_engine.cpp. Keys are read straight from the
// keyboard, so F1 and F10 do nothing here, as in the DOS program.
#include <string>

#include "accessories/accessories.h"
#include "accessories/accessories_state.h"
#include "accessories/calculator_engine.h"
#include "accessories/dialog_text.h"
#include "core/cp437_text.h"
#include "core/viewers.h"
#include "platform/platform.h"
#include "window/dialog.h"
#include "window/keys.h"
#include "window/win.h"

namespace accessories {
namespace {

constexpr int kDisplayCol = 8, kDisplayWidth = 26, kEntryRow = 7;
constexpr int kTextColor = 10;

// The four function labels, then the keypad row by row; π and √ are the
// PC's characters 227 and 251.
const char* const kLabels[24] = {
    "P(\xE3)", "R(\xFB)", "S(+/-)", "N(RND#)",                                //
    "7",       "8",       "9",      "!",       "C", "4", "5", "6", "X", "/",  //
    "1",       "2",       "3",      "+",       "-", "0", ".", "^", "=", "M",
};

void DrawPicture() {
  std::string bar;
  for (int i = 0; i < 26; ++i) bar += "═";
  PutText(1, 7, 7, core::Cp437Text("╔" + bar + "╗"));
  for (int row = 2; row <= 7; ++row) PutText(row, 7, 7, core::Cp437Text("║" + std::string(26, ' ') + "║"));
  PutText(8, 7, 7, core::Cp437Text("╚" + bar + "╝"));

  PutText(9, 3, 7, core::Cp437Text("┌────┐  ┌────┐  ┌──────┐  ┌───────┐"));
  PutText(10, 3, 7, core::Cp437Text("│"));
  for (int i = 0; i < 4; ++i) {
    window::WinColor(1, 15, 0);
    window::WinPrint(1, kLabels[i]);
    window::WinColor(1, 7, 0);
    window::WinPrint(1, core::Cp437Text(i < 3 ? "│  │" : "│"));
  }
  PutText(11, 3, 7, core::Cp437Text("└────┘  └────┘  └──────┘  └───────┘"));

  for (int key_row = 0; key_row < 4; ++key_row) {
    int row = 12 + 3 * key_row;
    PutText(row, 4, 7, core::Cp437Text("┌───┐  ┌───┐  ┌───┐  ┌───┐  ┌───┐"));
    PutText(row + 1, 4, 7, core::Cp437Text("│   │  │   │  │   │  │   │  │   │"));
    PutText(row + 2, 4, 7, core::Cp437Text("└───┘  └───┘  └───┘  └───┘  └───┘"));
    for (int k = 0; k < 5; ++k) PutText(row + 1, 6 + 7 * k, 15, kLabels[4 + 5 * key_row + k]);
  }
}

// A line of the display: cleared, then the text right-aligned.
void DisplayLine(int row, const std::string& text) {
  PutText(row, kDisplayCol, kTextColor, std::string(kDisplayWidth, ' '));
  std::string shown = text.size() > kDisplayWidth ? text.substr(0, kDisplayWidth) : text;
  PutText(row, kDisplayCol + kDisplayWidth - static_cast<int>(shown.size()), kTextColor, shown);
}

void DrawMemoryMark(bool shown) {
  const char* lines[3] = {"┌─┐", "│M│", "└─┘"};
  for (int i = 0; i < 3; ++i) PutText(1 + i, 3, kTextColor, shown ? core::Cp437Text(lines[i]) : std::string(3, ' '));
}

void Show(const CalculatorChange& change) {
  if (change.memory != MemoryMark::kKeep) DrawMemoryMark(change.memory == MemoryMark::kShow);
  if (change.tapeChanged)
    for (int k = 0; k < kTapeShown; ++k) DisplayLine(2 + k, State.Calc.tape[k]);
  if (change.entryChanged) DisplayLine(kEntryRow, State.Calc.entry);
  if (change.refresh) window::ScreenUpdate();
}

}  // namespace

void Calculator() {
  OpenSideWindow(41, 39, 7);
  DrawPicture();
  window::WinColor(1, kTextColor, 0);
  Show(OpenCalculator());

  auto random = [] { return platform::Current().Random(); };
  for (;;) {
    std::string key = window::ReadKey();
    if (window::IsExtended(key)) {
      window::MoveWindowByArrow(window::ScanCode(key), SideWindowLimits(41));
    }
    CalculatorChange change = CalculatorKey(key, random);
    if (change.leave) window::ReturnToMain();
    Show(change);
  }
}

}  // namespace accessories
