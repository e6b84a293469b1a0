/*
 * Switches the terminal between the shell's settings and the program's full-screen mode, and draws
 * the video memory on it. Open loads the terminal's description and saves the shell's line
 * settings before Enter changes anything; Leave puts them back, for Suspend and Close alike. After
 * Suspend the next Present enters again by itself. Size changes and the too-small notice only set
 * flags, which Present acts on when it next draws.
 */
#include "platform/linux/terminal.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

#include "platform/linux/crash_restore.h"
#include "platform/linux/terminfo.h"
#include "platform/write_all.h"

namespace platform {
namespace {

// The program's line settings: every key as it is typed (no line editing,
// no signal keys, no flow control, CR kept as CR), nothing echoed.
termios RawSettings(termios t) {
  // With ISIG and ICRNL off, Ctrl-C is read as byte 3 and Enter as byte 13.
  t.c_lflag &= ~(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
  t.c_iflag &= ~(IXON | ICRNL | INLCR | IGNCR | BRKINT | PARMRK | ISTRIP);
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  return t;
}

}  // namespace

bool NoColorAsked(const char* no_color) { return no_color != nullptr && *no_color != '\0'; }

// Breaks at spaces, drops repeated ones, and cuts a word longer than the width. With width 5, "ab
// cdefghij" gives "ab", "cdefg" and "hij". Lengths are counted in bytes.
std::vector<std::string> WrapWords(const std::string& text, int width) {
  std::vector<std::string> lines;
  // A width of 0 would keep the cutting loop below running forever, since it would erase nothing.
  if (width <= 0) return lines;
  std::string line;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(at, end - at);
    at = end + 1;
    if (word.empty()) continue;
    if (!line.empty() && line.size() + 1 + word.size() > static_cast<size_t>(width)) {
      lines.push_back(line);
      line.clear();
    }
    if (!line.empty()) line += ' ';
    line += word;
    while (line.size() > static_cast<size_t>(width)) {
      lines.push_back(line.substr(0, width));
      line.erase(0, width);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string Terminal::Open() {
  std::setlocale(LC_ALL, "");
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return "standard input and output must be a terminal";
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') return "TERM is not set";
  if (!terminfo::Load(nullptr, STDOUT_FILENO)) return std::string("unknown terminal type '") + term + "'";
  if (std::string missing = MissingCapability(); !missing.empty()) {
    terminfo::Unload();
    return std::string("TERM=") + term + " " + missing;
  }
  // Must precede Enter: these are the settings Leave restores. If they cannot be read, Enter and
  // Leave both keep off the line settings.
  have_shell_settings_ = tcgetattr(STDIN_FILENO, &shell_settings_) == 0;
  PrepareCrashRestore(STDOUT_FILENO);
  modes_ = TerminfoModes();
  writer_.emplace(TerminfoStrings(std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0));
  colors_ = writer_->Colors();
  no_color_ = NoColorAsked(std::getenv("NO_COLOR"));
  open_ = true;
  ArmCrashRestore();
  Enter();
  return "";
}

void Terminal::Enter() {
  if (have_shell_settings_) {
    termios raw = RawSettings(shell_settings_);
    tcsetattr(STDIN_FILENO, TCSADRAIN, &raw);
  }
  ReadSize();
  Write(modes_.enter_ca + modes_.keypad_on + modes_.enable_acs);
  ClearScreen();
}

void Terminal::Leave() {
  ClearScreen();
  Write(modes_.show_cursor + modes_.keypad_off + modes_.leave_ca);
  // TCSADRAIN lets the strings just written go out before the settings change.
  if (have_shell_settings_) tcsetattr(STDIN_FILENO, TCSADRAIN, &shell_settings_);
}

void Terminal::Close() {
  if (!open_) return;
  // While suspended, Leave has already run, and a second one would clear the shell's screen. It
  // also needs writer_, so the reset comes after it.
  if (!suspended_) Leave();
  DisarmCrashRestore();
  writer_.reset();
  terminfo::Unload();
  open_ = false;
  suspended_ = false;
}

void Terminal::Suspend() {
  if (!open_ || suspended_) return;
  Leave();
  suspended_ = true;
}

void Terminal::Resume() {
  if (!open_) return;
  suspended_ = false;
  // Enter clears the screen itself, so no clear is left pending, and a notice that was showing has
  // to be drawn again.
  notice_shown_ = false;
  clear_pending_ = false;
  Enter();
}

void Terminal::Bell() {
  if (open_ && !suspended_) Write(modes_.bell);
}

void Terminal::ReadSize() {
  winsize ws{};
  // The call can succeed and still report 0 rows or columns; the terminal description's size is
  // used then, and the built-in size after that.
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    rows_ = ws.ws_row;
    cols_ = ws.ws_col;
  } else {
    rows_ = modes_.lines > 0 ? modes_.lines : kVisibleRows;
    cols_ = modes_.cols > 0 ? modes_.cols : kVideoCols;
  }
}

void Terminal::Resized() {
  if (!open_) return;
  ReadSize();
  // The clear waits for the next Present, so several resizes in a row cost one clear.
  clear_pending_ = true;
  notice_shown_ = false;
}

void Terminal::Write(const std::string& bytes) {
  WriteAll(STDOUT_FILENO, bytes);  // a terminal that went away: the key wait notices
}

// Plain attributes and the cursor hidden, then the screen cleared; the
// writer draws every cell again afterwards.
void Terminal::ClearScreen() { Write(writer_->Release() + modes_.clear); }

void Terminal::DrawNotice() {
  if (notice_shown_) return;
  ClearScreen();
  const std::string text = "Ringlore needs a terminal of at least 80 x 25; this one is " + std::to_string(cols_) +
                           " x " + std::to_string(rows_) + ". Please enlarge it.";
  std::vector<std::string> lines = WrapWords(text, cols_);
  std::string out;
  // Lines that do not fit below the last row are left out.
  for (int row = 0; row < static_cast<int>(lines.size()) && row < rows_; ++row)
    out += terminfo::Param("cup", row, 0) + lines[row];
  Write(out);
  notice_shown_ = true;
  // Once the terminal is large enough, this makes Present wipe the notice before it draws the
  // video memory.
  clear_pending_ = true;
}

void Terminal::Present(const VideoMemory& video, const CursorShape& cursor) {
  if (!open_) return;
  if (suspended_) {
    suspended_ = false;
    Enter();
  }
  if (rows_ < kVisibleRows || cols_ < kVideoCols) {
    DrawNotice();
    return;
  }
  if (clear_pending_) {
    ClearScreen();
    clear_pending_ = false;
    notice_shown_ = false;
  }
  Write(writer_->Update(video, cursor));
}

}  // namespace platform
