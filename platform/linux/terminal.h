// The terminal side of text video: the visible 25 rows of video memory on
// the terminal, code page 437 glyphs and PC colours mapped to the
// terminal's, and only changed cells sent. The terminal is known through
// its terminfo entry alone; Terminal takes it (line settings, the
// alternate screen, keypad mode) and gives it back, draws the too-small
// notice, and has a CellWriter write the cells and the cursor.
#pragma once

#include <termios.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/linux/cell_writer.h"
#include "platform/linux/terminfo_strings.h"
#include "platform/platform.h"

namespace platform {

class Terminal {
 public:
  // Empty on success, else a one-line reason; a terminal that cannot
  // show the screen is refused before anything is sent to it.
  std::string Open();
  void Close();
  // Colours to show: the terminal has them and the user did not ask for
  // none (NO_COLOR).
  bool HasColors() const { return colors_ >= 8 && !no_color_; }
  // Draws what changed since the last call and places the cursor.
  void Present(const VideoMemory& video, const CursorShape& cursor);
  // The window size changed; the next Present() redraws all.
  void Resized();
  void Bell();
  // Leaves full-screen mode for the plain screen (clears it); the next
  // Present() takes the terminal again.
  void Suspend();
  // Takes the terminal again after the program was stopped and continued
  // (the shell changed its settings and screen meanwhile): the next
  // Present() redraws all.
  void Resume();

 private:
  // Raw line settings, the alternate screen and keypad mode, cleared.
  void Enter();
  // The screen cleared, the cursor shown, the shell's settings back.
  void Leave();
  void ReadSize();
  void ClearScreen();
  void DrawNotice();
  void Write(const std::string& bytes);

  bool open_ = false;
  bool suspended_ = false;
  int colors_ = 0;
  bool no_color_ = false;
  int rows_ = 0, cols_ = 0;
  bool notice_shown_ = false;
  bool clear_pending_ = false;
  termios shell_settings_{};
  bool have_shell_settings_ = false;
  ScreenModes modes_;
  std::optional<CellWriter> writer_;
};

// NO_COLOR asks for no colours when it is set and not empty.
bool NoColorAsked(const char* no_color);

// The lines of text as wide as width at most, broken between words; a word
// longer than a line is broken where the line ends.
std::vector<std::string> WrapWords(const std::string& text, int width);

}  // namespace platform
