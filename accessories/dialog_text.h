// Dialog window 1, where the accessories draw their screens: opening it
// beside the main screen's list and writing into it.
#pragma once

#include <string>

#include "window/dialog.h"

namespace accessories {

// Opens window 1 from row 2, column col, width columns by 23 rows, in text
// colour textColor, without the dialog's own frame and shadow but with a
// yellow double line just inside its edge.
void OpenSideWindow(int col, int width, int textColor);
// Where the arrow keys may move a side window opened at col: along row 2
// between columns 2 and col.
window::MoveLimits SideWindowLimits(int col);

// Writes text (code page 437) at (row, col) of window 1 in colour fg on black.
using window::PutText;

}  // namespace accessories
