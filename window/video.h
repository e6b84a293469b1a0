// The display: adapter detection, text attributes, and writing cells
// straight into video memory or a screen image.
#pragma once

#include <cstdint>
#include <string>

namespace window {

void DetectVideo(int& adapter, int& monitor);
void MakeAttr(int fg, int bg, int& attr);
// Stores text as cells into a screen image of 80 columns.
void VideoWrite(uint16_t* image, int offset, const std::string& text, int row, int col, int attr);
// The same into video memory itself (segment B800h on the PC).
void VideoWrite(const std::string& text, int row, int col, int attr);

}  // namespace window
