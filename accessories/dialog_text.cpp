#include "accessories/dialog_text.h"

#include "window/dialog.h"
#include "window/win.h"

namespace accessories {

void OpenSideWindow(int col, int width, int textColor) {
  using namespace window;
  DlgWindow = 1;
  DlgCol = col;
  DlgRow = 2;
  DlgWidth = width;
  DlgHeight = 23;
  DlgFrameColor = 0;
  DlgTextColor = textColor;
  MoveMinCol = 2;
  MoveMaxCol = col;
  MoveMinRow = 2;
  MoveMaxRow = 2;
  OpenDialog();
  WinFrame(1, 2, 14, 0);
}

void PutText(int row, int col, int fg, const std::string& text) {
  window::WinColor(1, fg, 0);
  window::WinLocate(1, row, col);
  window::WinPrint(1, text);
}

}  // namespace accessories
