// The animated opening screen: the name in block letters, the keypad
// picture and the switch summary slide up from below the screen, then a
// prompt asks for a random letter.
#include <string>

#include "app/startup.h"
#include "build_config.h"
#include "platform/platform.h"
#include "window/dialog.h"
#include "window/retrace.h"
#include "window/win.h"

namespace app {
namespace {

using namespace window;

// Block letters 5 rows high, drawn with the full block (#) and the left
// (<) and right (>) half blocks; two lines of four letters, each with the
// title window's column it starts in. The keypad picture covers the title
// window's rows 6 to 12 up to its column 14, so the second line starts to
// the right of it.
struct BannerLine {
  int col;
  const char* rows[5];
};
// clang-format off
constexpr BannerLine kBanner[2] = {
    {8, {"######<   ######   ##    ##   >#####<",
         "##   ##     ##     ###   ##   ##     ",
         "######<     ##     ## ## ##   ##  ###",
         "##  ##      ##     ##   ###   ##   ##",
         "##   ##   ######   ##    ##   >#####<"}},
    {20, {"##        >#####<   ######<   #######",
          "##        ##   ##   ##   ##   ##     ",
          "##        ##   ##   ######<   #####  ",
          "##        ##   ##   ##  ##    ##     ",
          "#######   >#####<   ##   ##   #######"}},
};
// clang-format on

std::string Blocks(const std::string& pattern) {
  std::string out;
  for (char c : pattern) out += c == '#' ? '\xDB' : c == '<' ? '\xDD' : c == '>' ? '\xDE' : ' ';
  return out;
}

// A window parked below the screen at row 27 in its colour, with the
// attribute-only shadow; framed in frame_color on black.
void Park(int handle, int col, int color, int frame_color) {
  window::State.DlgWindow = handle;
  window::State.DlgRow = 27;
  window::State.DlgCol = col;
  window::State.RestyleColor = color;
  RestyleDialog();
  WinFrame(handle, 2, frame_color, 0);
}

void Slide(int handle, int end_row, int col) {
  window::State.SlideWindow = handle;
  window::State.SlideEndRow = end_row;
  window::State.SlideCol = col;
  SlideWindowUp();
}

void TitleWindow() {
  for (int line = 0; line < 2; ++line) {
    for (int r = 0; r < 5; ++r) {
      WinLocate(1, line * 6 + r + 1, kBanner[line].col);
      WinPrint(1, Blocks(kBanner[line].rows[r]));
    }
  }
  WinLocate(1, 12, 48);
  WinColor(1, 11, 1);
  WinPrint(1, std::string("Version ") + build_config::kVersion);
  WinFrame(1, 2, 15, 1);
  WinShadow(1, "\xFF", 8, 0);
  Slide(1, 2, 17);
}

void KeypadWindow() {
  Park(2, 2, 7, 15);
  WinHide(2, 0);
  for (int band = 0; band < 4; ++band) {
    const char* lines[4] = {"\xDA\xC4\xC4\xC4\xC4\xC4\xBF \xDA\xC4\xC4\xC4\xC4\xC4\xBF \xDA\xC4\xC4\xC4\xC4\xC4\xBF",
                            "\xB3     \xB3 \xB3     \xB3 \xB3     \xB3", "\xB3     \xB3 \xB3     \xB3 \xB3     \xB3",
                            "\xC0\xC4\xC4\xC4\xC4\xC4\xD9 \xC0\xC4\xC4\xC4\xC4\xC4\xD9 \xC0\xC4\xC4\xC4\xC4\xC4\xD9"};
    for (int i = 0; i < 4; ++i) {
      WinLocate(2, band * 4 + i + 1, 2);
      WinPrint(2, lines[i]);
    }
  }
  struct Label {
    int row, col;
    const char* text;
  };
  static constexpr Label kLabels[] = {
      {2, 12, "ABC"}, {2, 20, "DEF"}, {3, 5, "1"},   {3, 13, "2"},    {3, 21, "3"},   {6, 4, "GHI"},   {6, 12, "JKL"},
      {6, 20, "MNO"}, {7, 5, "4"},    {7, 13, "5"},  {7, 21, "6"},    {10, 4, "PRS"}, {10, 12, "TUV"}, {10, 20, "WXY"},
      {11, 5, "7"},   {11, 13, "8"},  {11, 21, "9"}, {14, 12, "OPR"}, {15, 5, "*"},   {15, 13, "0"},   {15, 21, "#"},
  };
  WinColor(2, 15, 0);
  for (const Label& label : kLabels) {
    WinLocate(2, label.row, label.col);
    WinPrint(2, label.text);
  }
  Slide(2, 8, 3);
}

void SwitchWindow() {
  Park(3, 32, 11, 14);
  WinHide(3, 0);
  WinColor(3, 15, 0);
  WinLocate(3, 1, 1);
  WinPrintLn(3, "Load Toggles: /M(Mono) /C(Color) /N(No Modem)");
  WinPrint(3, "/S(Snow) /Ix(x=IRQ) /300 /1200 /2400 /9600 BPS");
  Slide(3, 15, 32);
}

// Returns the continue key.
int PromptWindow() {
  Park(4, 5, 14, 12);
  WinLocate(4, 1, 1);
  WinPrint(4, " PRESS   TO CONTINUE");
  int key = 66 + static_cast<int>(platform::Current().Random() * 25);
  WinLocate(4, 1, 8);
  WinColor(4, 31, 0);
  WinPrint(4, std::string(1, static_cast<char>(key)));
  return key;
}

}  // namespace

void ShowOpeningScreen() {
  TitleWindow();
  KeypadWindow();
  SwitchWindow();
  int key = PromptWindow();
  // Keys typed during the pause stay waiting and are read below.
  RetraceDelay(6000);
  WinHide(4, 0);
  Slide(4, 16, 5);
  for (;;) {
    std::string typed = ReadKey();
    if (typed.size() == 1) {
      int c = static_cast<unsigned char>(typed[0]);
      if (c >= 'a' && c <= 'z') c -= 32;
      if (c == key) return;
    }
  }
}

void RemoveOpeningScreen() {
  for (int h = 4; h >= 1; --h) {
    WinCls(h);
    WinHide(h, 1);
    ScreenUpdate();
  }
  ScreenUpdate();
}

}  // namespace app
