#include "accessories/dialog_text.h"

#include "window/win.h"

namespace accessories {

void PutText(int row, int col, int fg, const std::string& text) {
  window::WinColor(1, fg, 0);
  window::WinLocate(1, row, col);
  window::WinPrint(1, text);
}

}  // namespace accessories
