// The manual dial keypad: a telephone keypad drawn beside the main
// screen's list, a number typed from the keyboard (letters become the
// digits of a telephone dial) and handed to the dialer with Enter, or
// with Tab to be dialled with the prefix.
#include "core/key_wait.h"
#include "modem/dialer.h"
#include "modem/keypad_number.h"
#include "platform/platform.h"
#include "window/dialog.h"
#include "window/keys.h"
#include "window/win.h"

namespace modem {

namespace {

// The frame spans columns 4 to 36, which leaves the 31 columns from 5 to 35 for the number;
// EraseDisplay blanks the same 31.
void DrawNumberBox() {
  window::PutText(1, 4, 7, "\xC9" + std::string(31, '\xCD') + "\xBB");
  window::PutText(2, 4, 7, "\xBA" + std::string(31, ' ') + "\xBA");
  window::PutText(3, 4, 7, "\xC8" + std::string(31, '\xCD') + "\xBC");
}

void DrawKeys() {
  const std::string box = "\xDA" + std::string(5, '\xC4') + "\xBF";
  const std::string side = "\xB3     \xB3";
  const std::string bottom = "\xC0" + std::string(5, '\xC4') + "\xD9";
  // A key is 7 columns wide and 2 blanks follow it, so the three keys of a row start 9 columns
  // apart, at 8, 17 and 26.
  auto three = [](const std::string& line) { return line + "  " + line + "  " + line; };
  for (int top : {4, 8, 12, 16}) {
    window::PutText(top, 8, 7, three(box));
    window::PutText(top + 1, 8, 7, three(side));
    window::PutText(top + 2, 8, 7, three(side));
    window::PutText(top + 3, 8, 7, three(bottom));
  }
  static const char* const kLetters[4][3] = {
      {"   ", "ABC", "DEF"}, {"GHI", "JKL", "MNO"}, {"PRS", "TUV", "WXY"}, {"   ", "OPR", "   "}};
  static const char* const kDigits[4][3] = {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}, {"*", "0", "#"}};
  for (int k = 1; k <= 4; ++k) {
    for (int key = 0; key < 3; ++key) {
      // Row k of keys has its top edge at screen row 4k, so the letters go one row below it and
      // the digit two. For k = 2 and key = 2, "MNO" stands at row 9, column 28, and "6" at row 10,
      // column 29, under the middle letter.
      window::PutText(4 * k + 1, 10 + 9 * key, 15, kLetters[k - 1][key]);
      window::PutText(4 * k + 2, 11 + 9 * key, 15, kDigits[k - 1][key]);
    }
  }
}

void DrawLegend() {
  struct Item {
    int row, col, fg;
    const char* text;
  };
  static constexpr Item kLegend[] = {
      {20, 14, 15, "- 2 Second Delay"},
      {20, 12, 11, ","},
      {21, 12, 15, "- Restart"},
      {21, 8, 11, "Del"},
      {21, 28, 15, "- Exit"},
      {21, 24, 11, "Esc"},
      {22, 17, 15, "- Erase Last Digit"},
      {22, 7, 11, "Backspace"},
      {23, 9, 15, "- Dial"},
      {23, 3, 11, "Enter"},
      {23, 21, 15, "- Dial With Prefix"},
      {23, 17, 11, "Tab"},
  };
  for (const Item& item : kLegend) window::PutText(item.row, item.col, item.fg, item.text);
}

void DrawKeypad() {
  window::OpenDialogAt(
      {.window = 1, .col = 41, .row = 2, .width = 39, .height = 23, .frame_color = 0, .text_color = 7});
  window::ScreenUpdate();
  window::WinFrame(1, 2, 14, 0);
  DrawNumberBox();
  DrawKeys();
  DrawLegend();
  window::ScreenUpdate();
}

// Blanks the number line inside its box.
void EraseDisplay() {
  window::WinLocate(1, 2, 5);
  window::WinPrint(1, std::string(31, ' '));
}

// The number stands right-aligned, its last character in column 34.
void ShowNumber(const TypedNumber& number) {
  // One character starts at column 34 and the full 29 start at column 6, still inside the box.
  window::PutText(2, 35 - static_cast<int>(number.text.size()), 10, number.text);
  window::ScreenUpdate();
}

}  // namespace

void ManualDialKeypad() {
  DrawKeypad();
  TypedNumber number;
  for (;;) {
    const std::string key = core::NextKey("M - Manual");
    if (window::State.HelpRequested) continue;
    // Enter and Tab dial nothing while the number is empty. Dialer never returns, so the loop
    // needs no exit after it.
    if ((key == "\r" || key == "\t") && !number.text.empty()) {
      window::HideDialogs();
      Dialer(key == "\r" ? DialMode::kTyped : DialMode::kTypedWithPrefix, "", number.text);
    }
    if (key == "\x1B") window::ReturnToMain();
    bool extended = window::IsExtended(key);
    // Del is tested before the general branch for extended keys, which would otherwise take it for
    // a window move.
    if (window::ScanCode(key) == platform::kDel) {
      ClearNumber(number);
      EraseDisplay();
      window::ScreenUpdate();
    } else if (key == "\b") {
      if (number.text.empty()) continue;
      // The old number must go first, because the shorter one starts a column further right: "555"
      // fills columns 32 to 34, "55" only 33 and 34, and the old 5 would stay in column 32.
      EraseDisplay();
      EraseLast(number);
      ShowNumber(number);
    } else if (extended) {
      // Equal row limits let the window move only sideways; at column 41 its 39 columns end at
      // column 79.
      window::MoveWindowByArrow(window::ScanCode(key), {.min_col = 2, .max_col = 41, .min_row = 2, .max_row = 2});
    } else if (TypeKey(number, key)) {
      // No erase is needed here: the longer number starts one column further left and covers the
      // old one.
      ShowNumber(number);
    }
  }
}

}  // namespace modem
