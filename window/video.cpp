#include "window/video.h"

#include <cstdlib>

#include "platform/platform.h"

namespace window {

// A terminal with at least 8 colours counts as a colour VGA; anything else,
// or NO_COLOR set, as a monochrome adapter.
void DetectVideo(int& adapter, int& monitor) {
  const char* no_color = std::getenv("NO_COLOR");
  bool color = platform::Current().ColorDisplay() && (no_color == nullptr || *no_color == '\0');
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
