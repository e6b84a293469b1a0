#include "platform/linux/terminal.h"

#include <langinfo.h>
#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "platform/cp437.h"
#include "platform/linux/crash_restore.h"

// term.h names its capabilities as macros (lines, columns, ...).
#undef lines
#undef columns

namespace platform {
namespace {

// PC colour numbers (blue 1, red 4) to ANSI ones (red 1, blue 4).
constexpr int kAnsiOf[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                            COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

chtype AcsFor(int joins) {
  switch (joins) {
    case kJoinLeft | kJoinRight: return ACS_HLINE;
    case kJoinUp | kJoinDown: return ACS_VLINE;
    case kJoinDown | kJoinRight: return ACS_ULCORNER;
    case kJoinDown | kJoinLeft: return ACS_URCORNER;
    case kJoinUp | kJoinRight: return ACS_LLCORNER;
    case kJoinUp | kJoinLeft: return ACS_LRCORNER;
    case kJoinUp | kJoinDown | kJoinRight: return ACS_LTEE;
    case kJoinUp | kJoinDown | kJoinLeft: return ACS_RTEE;
    case kJoinDown | kJoinLeft | kJoinRight: return ACS_TTEE;
    case kJoinUp | kJoinLeft | kJoinRight: return ACS_BTEE;
    default: return ACS_PLUS;
  }
}

}  // namespace

int CursorVisibility(int lines) { return lines >= 3 ? 2 : 1; }

std::string Terminal::Open() {
  std::setlocale(LC_ALL, "");
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return "standard input and output must be a terminal";
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') return "TERM is not set";
  int err = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &err) != OK) return std::string("unknown terminal type '") + term + "'";
  PrepareCrashRestore(STDOUT_FILENO);  // before curses changes the line settings
  del_curterm(cur_term);
  if (newterm(nullptr, stdout, stdin) == nullptr) return std::string("cannot use terminal type '") + term + "'";
  open_ = true;
  ArmCrashRestore();
  utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  if (has_colors()) {
    start_color();
    colors_ = COLORS;
    color_pairs_ = COLOR_PAIRS;
  }
  curs_set(0);
  return "";
}

void Terminal::Close() {
  if (!open_) return;
  if (!suspended_) {
    clear();
    refresh();
    curs_set(1);
    endwin();
  }
  DisarmCrashRestore();
  open_ = false;
  suspended_ = false;
}

void Terminal::Suspend() {
  if (!open_ || suspended_) return;
  clear();
  refresh();
  curs_set(1);
  endwin();
  suspended_ = true;
}

void Terminal::Resume() {
  suspended_ = false;
  reset_prog_mode();
  clearok(curscr, TRUE);
  drawn_valid_ = false;
}

void Terminal::Bell() {
  if (open_ && !suspended_) beep();
}

void Terminal::Resized() {
  if (!open_) return;
  winsize ws{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
    resize_term(ws.ws_row, ws.ws_col);
  clearok(curscr, TRUE);
  drawn_valid_ = false;
  notice_shown_ = false;
}

int Terminal::PairFor(int fg, int bg) {
  if (fg == COLOR_WHITE && bg == COLOR_BLACK) return 0;
  int key = fg * 256 + bg;
  auto it = pairs_.find(key);
  if (it != pairs_.end()) return it->second;
  int pair = static_cast<int>(pairs_.size()) + 1;
  if (pair >= color_pairs_) return 0;  // out of pairs: plain rather than wrong
  init_pair(static_cast<short>(pair), static_cast<short>(fg), static_cast<short>(bg));
  pairs_[key] = pair;
  return pair;
}

void Terminal::DrawCell(int row, int col, Cell cell) {
  int fg = cell.attr & 15, bg = (cell.attr >> 4) & 7;
  attr_t attrs = (cell.attr & 0x80) ? A_BLINK : A_NORMAL;
  int pair = 0;
  uint8_t ch = cell.ch;
  if (colors_ >= 8) {
    int fgc = kAnsiOf[fg & 7];
    if (fg & 8) {
      if (colors_ >= 16)
        fgc += 8;
      else
        attrs |= A_BOLD;
    }
    pair = PairFor(fgc, kAnsiOf[bg]);
  } else {
    // No colours: dark on light is reverse, bright is bold, black on black
    // is hidden.
    if (bg != 0 && (fg & 7) == 0) attrs |= A_REVERSE;
    if (fg & 8) attrs |= A_BOLD;
    if (fg == 0 && bg == 0) ch = ' ';
  }
  if (utf8_) {
    wchar_t wc[2] = {static_cast<wchar_t>(Cp437ToUnicode(ch)), L'\0'};
    cchar_t cc;
    setcchar(&cc, wc, attrs, static_cast<short>(pair), nullptr);
    mvadd_wch(row, col, &cc);
  } else {
    int joins = BoxJoins(ch);
    chtype glyph = joins != 0 ? AcsFor(joins) : static_cast<chtype>(static_cast<unsigned char>(Cp437ToAscii(ch)));
    mvaddch(row, col, glyph | attrs | COLOR_PAIR(pair));
  }
}

void Terminal::DrawNotice(int rows, int cols) {
  if (notice_shown_) return;
  erase();
  std::string text = "Ringlore needs a terminal of at least 80 x 25; this one is " + std::to_string(cols) +
                     " x " + std::to_string(rows) + ". Please enlarge it.";
  mvaddnstr(0, 0, text.c_str(), cols * (rows > 0 ? rows : 1));
  curs_set(0);
  refresh();
  notice_shown_ = true;
  drawn_valid_ = false;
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
  if (notice_shown_) {
    erase();
    notice_shown_ = false;
  }
  bool changed = !drawn_valid_;
  for (int r = 0; r < kVisibleRows; ++r) {
    for (int c = 0; c < kVideoCols; ++c) {
      const Cell& cell = video[r * kVideoCols + c];
      Cell& old = drawn_[r * kVideoCols + c];
      if (drawn_valid_ && old == cell) continue;
      DrawCell(r, c, cell);
      old = cell;
      changed = true;
    }
  }
  drawn_valid_ = true;
  bool cursor_on = cursor.visible && cursor.row < kVisibleRows && cursor.col < kVideoCols;
  bool cursor_moved = cursor_on != drawn_cursor_.visible ||
                      (cursor_on && (cursor.row != drawn_cursor_.row || cursor.col != drawn_cursor_.col ||
                                     cursor.lines != drawn_cursor_.lines));
  if (!changed && !cursor_moved) return;
  if (cursor_on) {
    curs_set(CursorVisibility(cursor.lines));
    move(cursor.row, cursor.col);
  } else {
    curs_set(0);
  }
  drawn_cursor_ = cursor;
  drawn_cursor_.visible = cursor_on;
  refresh();
}

}  // namespace platform
