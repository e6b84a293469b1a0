// Writing into dialog window 1, where the accessories draw their screens.
#pragma once

#include <string>

namespace accessories {

// Writes text (code page 437) at (row, col) of window 1 in colour fg on black.
void PutText(int row, int col, int fg, const std::string& text);

}  // namespace accessories
