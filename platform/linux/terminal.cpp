#include "platform/linux/terminal.h"

#include <langinfo.h>
#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "platform/linux/crash_restore.h"
#include "platform/linux/terminfo_strings.h"
#include "platform/write_all.h"

// term.h names its capabilities as macros (lines, columns, ...).
#undef lines
#undef columns

namespace platform {

std::string Terminal::Open() {
  std::setlocale(LC_ALL, "");
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return "standard input and output must be a terminal";
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') return "TERM is not set";
  int err = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &err) != OK) return std::string("unknown terminal type '") + term + "'";
  std::string missing = MissingCapability();
  PrepareCrashRestore(STDOUT_FILENO);  // before curses changes the line settings
  del_curterm(cur_term);
  if (!missing.empty()) return std::string("TERM=") + term + " " + missing;
  if (newterm(nullptr, stdout, stdin) == nullptr) return std::string("cannot use terminal type '") + term + "'";
  open_ = true;
  ArmCrashRestore();
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  writer_.emplace(TerminfoStrings(std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0));
  colors_ = writer_->Colors();
  // ncurses takes the full screen and clears it; from here on it believes
  // the cursor hidden, which Release() keeps true.
  curs_set(0);
  refresh();
  return "";
}

void Terminal::Close() {
  if (!open_) return;
  if (!suspended_) {
    ClearScreen();
    curs_set(1);
    endwin();
  }
  DisarmCrashRestore();
  open_ = false;
  suspended_ = false;
}

void Terminal::Suspend() {
  if (!open_ || suspended_) return;
  ClearScreen();
  curs_set(1);
  endwin();
  suspended_ = true;
}

void Terminal::Resume() {
  suspended_ = false;
  reset_prog_mode();
  // The first refresh takes the full screen again and shows the cursor as
  // it was at endwin; hide it so that ncurses and the writer agree.
  clearok(curscr, TRUE);
  refresh();
  curs_set(0);
  writer_->Forget();
}

void Terminal::Bell() {
  if (open_ && !suspended_) beep();
}

void Terminal::Resized() {
  if (!open_) return;
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) resize_term(ws.ws_row, ws.ws_col);
  clear_pending_ = true;
  notice_shown_ = false;
}

void Terminal::Write(const std::string& bytes) {
  WriteAll(STDOUT_FILENO, bytes);  // a terminal that went away: the key wait notices
}

void Terminal::ClearScreen() {
  Write(writer_->Release());
  erase();
  clearok(curscr, TRUE);
  refresh();
}

void Terminal::DrawNotice(int rows, int cols) {
  if (notice_shown_) return;
  Write(writer_->Release());
  erase();
  std::string text = "Ringlore needs a terminal of at least 80 x 25; this one is " + std::to_string(cols) + " x " +
                     std::to_string(rows) + ". Please enlarge it.";
  mvaddnstr(0, 0, text.c_str(), cols * (rows > 0 ? rows : 1));
  clearok(curscr, TRUE);
  refresh();
  notice_shown_ = true;
  clear_pending_ = true;
}

void Terminal::Present(const VideoMemory& video, const CursorShape& cursor) {
  if (!open_) return;
  if (suspended_) Resume();
  int rows = 0, cols = 0;
  getmaxyx(stdscr, rows, cols);
  if (rows < kVisibleRows || cols < kVideoCols) {
    DrawNotice(rows, cols);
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
