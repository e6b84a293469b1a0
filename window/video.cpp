#include "window/video.h"

#include "platform/platform.h"

namespace window {

// A colour display (the platform's word: a terminal with colours, and no
// NO_COLOR) counts as a colour VGA; anything else as a monochrome adapter.
void DetectVideo(int& adapter, int& monitor) {
  bool color = platform::Current().ColorDisplay();
  adapter = color ? 6 : 1;
  monitor = color ? 0 : 1;
}

void MakeAttr(int fg, int bg, int& attr) {
  attr = ((bg & 15) * 16) | (fg & 15);
  if (fg & 16) attr += 128;
}

void VideoWrite(uint16_t* image, int offset, const std::string& text, int row, int col, int attr) {
  uint16_t* cell = image + offset / 2 + (row - 1) * 80 + (col - 1);
  for (unsigned char c : text) *cell++ = static_cast<uint16_t>((attr << 8) | c);
}

void VideoWrite(const std::string& text, int row, int col, int attr) {
  auto& video = platform::Current().Video();
  int at = (row - 1) * platform::kVideoCols + (col - 1);
  for (unsigned char c : text) {
    if (at < 0 || at >= static_cast<int>(video.size())) break;
    video[at++] = platform::Cell{c, static_cast<uint8_t>(attr)};
  }
}

}  // namespace window
