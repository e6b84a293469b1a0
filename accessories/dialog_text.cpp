#include "accessories/dialog_text.h"

#include "window/dialog.h"
#include "window/win.h"

namespace accessories {

void OpenSideWindow(int col, int width, int textColor) {
  using namespace window;
  OpenDialogAt(
      {.window = 1, .col = col, .row = 2, .width = width, .height = 23, .frame_color = 0, .text_color = textColor});
  window::State.MoveMinCol = 2;
  window::State.MoveMaxCol = col;
  window::State.MoveMinRow = 2;
  window::State.MoveMaxRow = 2;
  WinFrame(1, 2, 14, 0);
}

}  // namespace accessories
