// Row 25 as a layer: the clock and the call timer stand in 80 cells over
// the windows' bottom row, which every refresh composes on top, so no
// refresh erases them and nothing paints them back. A cell not written
// shows the windows beneath.
#pragma once

#include <string>

namespace window {

// Code page 437 text at column col (1-based) of the layer, in attribute
// attr as it is (no monochrome mapping); cells past column 80 are dropped.
void StatusRowWrite(int col, const std::string& text, int attr);
// Empties the layer.
void StatusRowClear();
// Puts row 25 into video memory at once: the windows' row as the last
// refresh composed it, the layer on top.
void StatusRowShow();

}  // namespace window
