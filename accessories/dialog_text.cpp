/*
 * Opens window 1 as a 23-row side panel and gives its movement limits; the row limits are equal,
 * so it slides only sideways.
 */
#include "accessories/dialog_text.h"

#include "window/dialog.h"
#include "window/win.h"

namespace accessories {

void OpenSideWindow(int col, int width, int textColor) {
  using namespace window;
  OpenDialogAt(
      {.window = 1, .col = col, .row = 2, .width = width, .height = 23, .frame_color = 0, .text_color = textColor});
  WinFrame(1, 2, 14, 0);
}

window::MoveLimits SideWindowLimits(int col) { return {.min_col = 2, .max_col = col, .min_row = 2, .max_row = 2}; }

}  // namespace accessories
