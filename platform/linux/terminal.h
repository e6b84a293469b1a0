// The terminal side of text video: the visible 25 rows of video memory drawn
// with ncursesw, code page 437 glyphs and PC colours mapped to the
// terminal's, and only changed cells sent.
#pragma once

#include <array>
#include <map>
#include <string>

#include "platform/platform.h"

namespace platform {

// The terminal's cursor visibility (as curs_set takes it) for a cursor of
// this many scan lines: the line editor's insert cursor (3 lines) shows as
// a block, its overwrite cursor (1 line) as the terminal's normal cursor.
int CursorVisibility(int lines);

class Terminal {
 public:
  // Empty on success, else a one-line reason.
  std::string Open();
  void Close();
  bool HasColors() const { return colors_ >= 8; }
  // Draws what changed since the last call and places the cursor.
  void Present(const VideoMemory& video, const CursorShape& cursor);
  // The window size changed; the next Present() redraws all.
  void Resized();
  void Bell();
  // Leaves full-screen mode for the plain screen (clears it).
  void Suspend();
  bool Suspended() const { return suspended_; }

 private:
  void Resume();
  void DrawCell(int row, int col, Cell cell);
  void DrawNotice(int rows, int cols);
  int PairFor(int fg, int bg);

  bool open_ = false;
  bool suspended_ = false;
  bool utf8_ = true;
  int colors_ = 0;
  int color_pairs_ = 0;
  bool drawn_valid_ = false;
  bool notice_shown_ = false;
  std::array<Cell, kVisibleRows * kVideoCols> drawn_{};
  CursorShape drawn_cursor_{};
  std::map<int, int> pairs_;
};

}  // namespace platform
