// The terminal side of text video: the visible 25 rows of video memory on
// the terminal, code page 437 glyphs and PC colours mapped to the
// terminal's, and only changed cells sent. ncursesw takes and gives back
// the terminal (modes, the alternate screen, the too-small notice); the
// cells and the cursor are written by a CellWriter.
#pragma once

#include <optional>
#include <string>

#include "platform/linux/cell_writer.h"
#include "platform/platform.h"

namespace platform {

class Terminal {
 public:
  // Empty on success, else a one-line reason; a terminal that cannot
  // show the screen is refused before anything is sent to it.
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
  void DrawNotice(int rows, int cols);
  // Gives the screen back to ncurses as it left it (attributes, cursor
  // hidden) and has it cleared; the writer draws all again afterwards.
  void ClearScreen();
  void Write(const std::string& bytes);

  bool open_ = false;
  bool suspended_ = false;
  int colors_ = 0;
  bool notice_shown_ = false;
  bool clear_pending_ = false;
  std::optional<CellWriter> writer_;
};

}  // namespace platform
