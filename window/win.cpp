// The window manager's table of windows, its output into window buffers and
// the refresh that composes them into the virtual screen.
#include "window/win.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "platform/platform.h"
#include "window/status_row.h"

namespace window {
namespace {

using Cell = platform::Cell;

// A buffer of rows x cols cells, of which a view of view_rows x view_cols, starting at the origin,
// is shown on the screen. Positions count from 0 here, while the Win functions take and return
// them from 1.
struct Window {
  int cols = 0, rows = 0;
  uint8_t attr = 0x07;
  // The cursor stays inside the buffer: WinLocate checks its range and NewLine wraps it, so
  // PutGlyph can index without a check.
  int cur_row = 0, cur_col = 0;
  int cursor_size = 0;
  std::vector<Cell> buffer;
  int view_cols = 0, view_rows = 0;
  int origin_row = 0, origin_col = 0;
  int screen_top = 0, screen_left = 0;
  int frame_style = 0;
  uint8_t frame_attr = 0;
  std::string title;
  uint8_t title_attr = 0;
  // 0 means no shadow; 0xFF recolours the cells beneath instead of covering them.
  uint8_t shadow_char = 0;
  uint8_t shadow_attr = 0;
  bool hidden = false;
  bool scroll = true;
};

// Ranks the eight base colours from dark to light, so that Mapped can tell whether text is lighter
// than its background.
constexpr std::array<uint8_t, 8> kLuminance = {0, 1, 3, 6, 2, 4, 5, 7};
constexpr int kFree = 0xFF;

struct Library {
  bool color = true;
  bool snow = false;
  // Each style lists top left, top, top right, left, right, bottom left, bottom and bottom right,
  // the order in which ComposeFrame indexes them.
  std::array<std::array<uint8_t, 8>, 10> frames{{
      {},
      {0xDA, 0xC4, 0xBF, 0xB3, 0xB3, 0xC0, 0xC4, 0xD9},
      {0xC9, 0xCD, 0xBB, 0xBA, 0xBA, 0xC8, 0xCD, 0xBC},
      {0xD6, 0xC4, 0xB7, 0xBA, 0xBA, 0xD3, 0xC4, 0xBD},
      {0xD5, 0xCD, 0xB8, 0xB3, 0xB3, 0xD4, 0xCD, 0xBE},
  }};
  std::array<bool, kMaxWindows> in_use{};
  // Handles from the bottom window to the top one, packed at the front with kFree behind them.
  // WinRefresh stops at the first kFree, so a gap would hide the windows above it.
  std::array<int, kMaxWindows> order = Empty();
  std::array<Window, kMaxWindows> windows{};
  std::vector<Cell> screen;  // the virtual screen, window 0's size
  int cell_height = 16;
  // Where a hidden cursor rests while window 0 is on top (screen row and
  // column from 0; -1: at window 0's cursor).
  int rest_row = -1, rest_col = -1;
  // Row 25's layer: the cells written, over the windows.
  std::array<std::optional<Cell>, platform::kVideoCols> status_row{};

  // Zero-filled slots would each name window 0, so an empty order has to be filled with kFree.
  static std::array<int, kMaxWindows> Empty() {
    std::array<int, kMaxWindows> a{};
    a.fill(kFree);
    return a;
  }
};

Library lib;

bool InRange(int v) { return v >= 1 && v <= 255; }
bool Valid(int h) { return h >= 0 && h < kMaxWindows && lib.in_use[h]; }
// Window 0 is the screen itself, so the calls that frame, title, shadow, move, resize or raise a
// window refuse it.
bool ValidNotZero(int h) { return h >= 1 && h < kMaxWindows && lib.in_use[h]; }
// Two bytes a cell plus 15 must stay within 65535, which allows 32760 cells: 128 x 255 fits, 129 x
// 255 does not.
bool BlockFits(int rows, int cols) { return static_cast<long>(rows) * cols * 2 + 15 <= 65535; }

uint8_t Attr(int fg, int bg) {
  int attr = ((bg & 15) << 4) | (fg & 15);
  if (fg & 16) attr |= 0x80;
  return static_cast<uint8_t>(attr);
}

// Monochrome displays show only normal, reverse and black; brightness and
// blink survive.
uint8_t Mapped(uint8_t attr) {
  if (lib.color) return attr;
  uint8_t keep = attr & 0x88;
  // The bright bit adds 8 to the rank, so a bright foreground beats every background. 0x1E ranks
  // 13 against 1 and becomes 0x07 with its bright bit kept, 0x0F.
  int f = kLuminance[attr & 7] | (attr & 0x08);
  int b = kLuminance[(attr >> 4) & 7];
  if (b < f) return 0x07 | keep;
  if (b > f) return 0x70 | keep;
  // Equal ranks mean text that cannot be seen, such as 0x11; it stays unseen, and loses its bright
  // and blink bits too.
  return 0x00;
}

// Blanks from from_row to the end of the buffer in the window's current colours; the cursor stays
// where it is.
void FillBlank(Window& w, int from_row) {
  Cell blank{' ', Mapped(w.attr)};
  std::fill(w.buffer.begin() + from_row * w.cols, w.buffer.end(), blank);
}

// On the last row the contents move up one row if the window scrolls. If not, the cursor goes back
// to the start of that same row and later text overwrites it.
void NewLine(Window& w) {
  w.cur_col = 0;
  if (w.cur_row + 1 < w.rows) {
    ++w.cur_row;
  } else if (w.scroll) {
    std::copy(w.buffer.begin() + w.cols, w.buffer.end(), w.buffer.begin());
    FillBlank(w, w.rows - 1);
  }
}

void PutGlyph(Window& w, uint8_t c) {
  w.buffer[w.cur_row * w.cols + w.cur_col] = Cell{c, Mapped(w.attr)};
  // The wrap comes right after the last column is written, not before the next character, so
  // filling the bottom right cell already scrolls a scrolling window.
  if (++w.cur_col >= w.cols) NewLine(w);
}

void PutChar(Window& w, uint8_t c) {
  switch (c) {
    case 10: {
      // A line feed moves down only, so the column NewLine resets is put back; code 13 is what
      // returns it to 0.
      int col = w.cur_col;
      NewLine(w);
      w.cur_col = col;
      return;
    }
    case 13: w.cur_col = 0; return;
    case 8:
      if (w.cur_col > 0) --w.cur_col;
      return;
    case 9:
      if (w.cur_col + 1 >= w.cols) {
        NewLine(w);
      } else {
        // Spaces are really written up to the next multiple of 8, painting over what was there:
        // from column 10 six of them lead to 16.
        for (int n = 8 - (w.cur_col % 8); n > 0; --n) PutChar(w, ' ');
      }
      return;
    case 12: FillBlank(w, 0); return;
    case 7: platform::Current().Bell(); return;
    case 11: return;  // the BIOS teletype moves nothing visible here
    default: PutGlyph(w, c);
  }
}

void RemoveFromOrder(int handle) {
  auto it = std::find(lib.order.begin(), lib.order.end(), handle);
  if (it == lib.order.end()) return;
  // Closes the gap to keep the order packed: 0, 2, 5 without 2 becomes 0, 5.
  std::copy(it + 1, lib.order.end(), it);
  lib.order.back() = kFree;
}

// As the order is packed, the first free slot lies just above the top window. The handle must not
// be in the order already, or it would be drawn twice.
void PutOnTop(int handle) {
  auto it = std::find(lib.order.begin(), lib.order.end(), kFree);
  if (it != lib.order.end()) *it = handle;
}

Window& Screen0() { return lib.windows[0]; }

// Every cell drawn for a window passes through here or PutAttr, so a frame or shadow may reach
// past the screen without a check of its own.
void Put(int row, int col, Cell cell) {
  const Window& s = Screen0();
  if (row < 0 || col < 0 || row >= s.rows || col >= s.cols) return;  // clipped at the edges
  lib.screen[row * s.cols + col] = cell;
}

void PutAttr(int row, int col, uint8_t attr) {
  const Window& s = Screen0();
  if (row < 0 || col < 0 || row >= s.rows || col >= s.cols) return;
  lib.screen[row * s.cols + col].attr = attr;
}

// Buffer rows lie one after the other, so a view reaching past the row's end
// shows the start of the next row, as on the PC. A view that was grown after
// its origin was set can reach past the buffer's end: those cells are not
// drawn (the PC showed whatever memory followed the buffer).
void ComposeContents(const Window& w) {
  const size_t size = w.buffer.size();
  for (int i = 0; i < w.view_rows; ++i) {
    size_t from = static_cast<size_t>(w.origin_row + i) * w.cols + w.origin_col;
    for (int j = 0; j < w.view_cols && from + j < size; ++j)
      Put(w.screen_top + i, w.screen_left + j, w.buffer[from + j]);
  }
}

// The frame lies around the view, not in it, so it hides no contents. It is left out when the view
// touches the top or left edge or leaves fewer than two spare rows or columns: a view 79 wide on
// 80 columns gets none.
void ComposeFrame(const Window& w) {
  const Window& s = Screen0();
  if (w.frame_style == 0 || s.cols - w.view_cols < 2 || w.screen_left < 1 || s.rows - w.view_rows < 2 ||
      w.screen_top < 1)
    return;
  const auto& f = lib.frames[w.frame_style];
  uint8_t a = Mapped(w.frame_attr);
  // With screen_top 4 and three view rows the contents fill rows 4 to 6, and the frame takes rows
  // 3 and 7.
  int top = w.screen_top - 1, bottom = w.screen_top + w.view_rows;
  int left = w.screen_left - 1, right = w.screen_left + w.view_cols;
  Put(top, left, {f[0], a});
  Put(top, right, {f[2], a});
  Put(bottom, left, {f[5], a});
  Put(bottom, right, {f[7], a});
  for (int c = w.screen_left; c < right; ++c) {
    Put(top, c, {f[1], a});
    Put(bottom, c, {f[6], a});
  }
  for (int r = w.screen_top; r < bottom; ++r) {
    Put(r, left, {f[3], a});
    Put(r, right, {f[4], a});
  }
  // The shadow only ever follows a frame.
  if (w.shadow_char == 0 || s.cols - w.view_cols < 3 || s.rows - w.view_rows < 3) return;
  uint8_t sa = Mapped(w.shadow_attr);
  auto shade = [&](int row, int col) {
    if (w.shadow_char == 0xFF)
      PutAttr(row, col, sa);
    else
      Put(row, col, {w.shadow_char, sa});
  };
  // The shadow falls to the lower right: it starts a row below the frame's top and a column right
  // of its left side. The second loop also draws the corner.
  for (int r = w.screen_top; r <= w.screen_top + w.view_rows; ++r) shade(r, right + 1);
  for (int c = w.screen_left; c <= right + 1; ++c) shade(bottom + 1, c);
}

void ComposeTitle(const Window& w) {
  if (w.title.empty() || w.screen_top < 1 || w.view_cols < 3) return;
  // One column stays free at each end: a view 20 wide shows at most 18 characters. No frame is
  // needed, only a row above the view.
  int n = std::min<int>(static_cast<int>(w.title.size()), w.view_cols - 2);
  uint8_t a = Mapped(w.title_attr);
  for (int i = 0; i < n; ++i) Put(w.screen_top - 1, w.screen_left + 1 + i, {static_cast<uint8_t>(w.title[i]), a});
}

// A hidden cursor still has a place: where it rests on a terminal that
// cannot hide it.
platform::CursorShape CursorOf(const Window& w) {
  // The buffer position is turned into a screen position through the origin; a cursor scrolled out
  // of the view is treated like one of size 0.
  platform::CursorShape cursor;
  int r = w.cur_row - w.origin_row, c = w.cur_col - w.origin_col;
  bool in_view = r >= 0 && r < w.view_rows && c >= 0 && c < w.view_cols;
  if (in_view) {
    cursor.row = w.screen_top + r;
    cursor.col = w.screen_left + c;
  }
  if (w.cursor_size == 0 || !in_view) {
    // The resting place applies only while window 0 is the topmost window shown; other windows
    // keep their own position.
    if (&w == &lib.windows[0] && lib.rest_row >= 0) {
      cursor.row = lib.rest_row;
      cursor.col = lib.rest_col;
    }
    return cursor;
  }
  cursor.visible = true;
  cursor.lines = w.cursor_size;
  return cursor;
}

}  // namespace

// Has to come before any refresh, which does nothing until window 0 is in use. Error 1 is a size
// outside 1 to 255, error 3 one too large for a block.
void WinInit(int rows, int cols, int& err) {
  if (!InRange(rows) || !InRange(cols)) {
    err = 1;
    return;
  }
  if (!BlockFits(rows, cols)) {
    err = 3;
    return;
  }
  Window& w = lib.windows[0];
  w = Window{};
  w.rows = w.view_rows = rows;
  w.cols = w.view_cols = cols;
  w.buffer.assign(static_cast<size_t>(rows) * cols, Cell{' ', 0x07});
  // Put checks against window 0's size but writes into this vector, so the two must be sized
  // together.
  lib.screen.assign(static_cast<size_t>(rows) * cols, Cell{' ', 0x07});
  lib.order = Library::Empty();
  lib.order[0] = 0;
  lib.in_use[0] = true;
  lib.cell_height = platform::Current().CellHeight();
  lib.rest_row = lib.rest_col = -1;
  err = 0;
}

// Corners are screen positions from 1, both inclusive. Error 1 means no free handle, 2 a number
// out of range or corners in the wrong order, 4 a buffer too large; nothing is opened then.
void WinOpen(int rows, int cols, int top, int left, int bottom, int right, int& handle, int& err) {
  if (std::find(lib.order.begin(), lib.order.end(), kFree) == lib.order.end()) {
    err = 1;
    return;
  }
  int h = 1;
  while (h < kMaxWindows && lib.in_use[h]) ++h;
  if (h == kMaxWindows) {
    err = 1;
    return;
  }
  // Set before the sizes are checked, so the caller's handle changes on errors 2 and 4 as well.
  handle = h;
  if (!InRange(rows) || !InRange(cols) || !InRange(top) || !InRange(left) || !InRange(bottom) || !InRange(right) ||
      bottom < top || right < left) {
    err = 2;
    return;
  }
  if (!BlockFits(rows, cols)) {
    err = 4;
    return;
  }
  Window& w = lib.windows[h];
  // A reused handle keeps its last frame, title and shadow attributes.
  Window fresh;
  fresh.frame_style = w.frame_style;
  fresh.frame_attr = w.frame_attr;
  fresh.title_attr = w.title_attr;
  fresh.shadow_attr = w.shadow_attr;
  fresh.rows = rows;
  fresh.cols = cols;
  // Inclusive corners: top 5 and bottom 10 make six rows, the first at screen_top 4.
  fresh.view_rows = bottom - top + 1;
  fresh.view_cols = right - left + 1;
  fresh.screen_top = top - 1;
  fresh.screen_left = left - 1;
  fresh.buffer.assign(static_cast<size_t>(rows) * cols, Cell{' ', Mapped(0x07)});
  w = std::move(fresh);
  PutOnTop(h);
  lib.in_use[h] = true;
  err = 0;
}

void WinShutdown() {
  for (int slot = 0; slot < kMaxWindows; ++slot) {
    int h = lib.order[slot];
    if (h == kFree) continue;
    lib.in_use[h] = false;
    lib.order[slot] = kFree;
    // Only the buffer is dropped; the frame, title and shadow attributes stay for the next WinOpen
    // that gets this handle.
    lib.windows[h].buffer = {};
  }
  // An empty screen also turns WinRefresh into a no-op until WinInit runs again.
  lib.screen = {};
  lib.status_row = {};
  platform::CursorShape cursor;  // the terminal's own cursor comes back at exit
  cursor.visible = true;
  cursor.lines = 2;
  platform::Current().SetCursor(cursor);
}

// Text is mapped as it is written, frames, titles and shadows at each refresh, so a switch does
// not change text already in a buffer.
void WinMono(int flag) { lib.color = flag == 0; }
void WinSnow(int flag) { lib.snow = (flag & 0xFF) != 0 || ((flag >> 8) & 0xFF) != 0; }

// 25 x 80 gives 4016 bytes, the cells plus 16. On an error bytes is left as it was.
void WinMemNeeded(int rows, int cols, long& bytes, int& err) {
  if (!InRange(rows) || !InRange(cols) || static_cast<long>(rows) * cols * 2 > 65504) {
    err = -1;
    return;
  }
  bytes = static_cast<long>(rows) * cols * 2 + 16;
  err = 0;
}

void WinColor(int handle, int fg, int bg) {
  if (Valid(handle)) lib.windows[handle].attr = Attr(fg, bg);
}

void WinCursor(int handle, int lines) {
  // Only the low byte counts, so 0 and 256 both hide the cursor; more lines than a character cell
  // has are cut to its height.
  if (Valid(handle)) lib.windows[handle].cursor_size = std::min(lines & 0xFF, lib.cell_height);
}

// Row 0 becomes -1, which puts the resting place back at window 0's own cursor.
void WinRestCursor(int row, int col) {
  lib.rest_row = row - 1;
  lib.rest_col = col - 1;
}

void WinLocate(int handle, int row, int col) {
  if (!Valid(handle)) return;
  Window& w = lib.windows[handle];
  // Row and column are judged separately, so a 0 for one moves only the other.
  if (InRange(row) && row <= w.rows) w.cur_row = row - 1;
  if (InRange(col) && col <= w.cols) w.cur_col = col - 1;
}

void WinFrame(int handle, int style, int fg, int bg) {
  if (!ValidNotZero(handle) || style < 0 || style > 9) return;
  lib.windows[handle].frame_style = style;
  lib.windows[handle].frame_attr = Attr(fg, bg);
}

void WinTitle(int handle, const std::string& text, int fg, int bg) {
  if (!ValidNotZero(handle)) return;
  // An empty text takes the title away.
  lib.windows[handle].title = text.substr(0, 70);
  lib.windows[handle].title_attr = Attr(fg, bg);
}

void WinShadow(int handle, const std::string& text, int fg, int bg) {
  if (!ValidNotZero(handle)) return;
  lib.windows[handle].shadow_char = text.empty() ? 0 : static_cast<uint8_t>(text[0]);
  lib.windows[handle].shadow_attr = Attr(fg, bg);
}

void WinHide(int handle, int flag) {
  // A hidden window keeps its place in the order and still takes output, which shows once it is
  // unhidden.
  if (Valid(handle)) lib.windows[handle].hidden = flag != 0;
}

void WinScroll(int handle, int flag) {
  if (Valid(handle)) lib.windows[handle].scroll = (flag & 0xFF) != 0 || ((flag >> 8) & 0xFF) != 0;
}

void WinMove(int handle, int row, int col) {
  if (!ValidNotZero(handle) || !InRange(row) || !InRange(col)) return;
  Window& w = lib.windows[handle];
  const Window& s = Screen0();
  // The whole view must stay on the screen: 20 columns wide on 80, it can start at column 61 at
  // most. Otherwise the window does not move.
  if (col > s.cols - w.view_cols + 1 || row > s.rows - w.view_rows + 1) return;
  w.screen_top = row - 1;
  w.screen_left = col - 1;
}

void WinViewSize(int handle, int rows, int cols) {
  if (!ValidNotZero(handle) || !InRange(rows) || !InRange(cols)) return;
  Window& w = lib.windows[handle];
  if (rows > w.rows || cols > w.cols) return;
  w.view_rows = rows;
  w.view_cols = cols;
}

void WinSetOrigin(int handle, int row, int col) {
  if (!Valid(handle) || !InRange(row) || !InRange(col)) return;
  Window& w = lib.windows[handle];
  // A row too far down leaves the whole origin alone, while a column too far right leaves only the
  // column. With 50 rows and a view of 20, row 31 is the last allowed.
  if (row - 1 > w.rows - w.view_rows) return;
  w.origin_row = row - 1;
  if (col - 1 <= w.cols - w.view_cols) w.origin_col = col - 1;
}

void WinToTop(int handle) {
  if (!ValidNotZero(handle)) return;
  // Taking the handle out first frees a slot and avoids a second entry: raising 1 in 0, 1, 2 gives
  // 0, 2, 1.
  RemoveFromOrder(handle);
  PutOnTop(handle);
}

// Like the other getters, it leaves the caller's variables untouched when the handle is not open.
void WinGetCursor(int handle, int& lines) {
  if (Valid(handle)) lines = lib.windows[handle].cursor_size;
}

void WinGetLocate(int handle, int& row, int& col) {
  if (!Valid(handle)) return;
  row = lib.windows[handle].cur_row + 1;
  col = lib.windows[handle].cur_col + 1;
}

void WinGetViewSize(int handle, int& rows, int& cols) {
  if (!Valid(handle)) return;
  rows = lib.windows[handle].view_rows;
  cols = lib.windows[handle].view_cols;
}

void WinGetOrigin(int handle, int& row, int& col) {
  if (!Valid(handle)) return;
  row = lib.windows[handle].origin_row + 1;
  col = lib.windows[handle].origin_col + 1;
}

void WinGetSize(int handle, int& rows, int& cols) {
  if (!Valid(handle)) return;
  rows = lib.windows[handle].rows;
  cols = lib.windows[handle].cols;
}

// Hidden windows count here, so this may differ from the window whose cursor WinRefresh shows.
void WinGetTop(int& handle) {
  for (int slot = kMaxWindows - 1; slot >= 0; --slot) {
    if (lib.order[slot] != kFree) {
      handle = lib.order[slot];
      return;
    }
  }
}

void WinCls(int handle) {
  if (Valid(handle)) FillBlank(lib.windows[handle], 0);
}

void WinPrint(int handle, const std::string& text) {
  if (!Valid(handle)) return;
  for (unsigned char c : text) PutChar(lib.windows[handle], c);
}

// Codes such as 7, 10 or 13 are drawn as glyphs here, where WinPrint acts on them.
void WinPrintGlyphs(int handle, const std::string& text) {
  if (!Valid(handle)) return;
  for (unsigned char c : text) PutGlyph(lib.windows[handle], c);
}

void WinPrintLn(int handle, const std::string& text) {
  if (!Valid(handle)) return;
  WinPrint(handle, text);
  // Text that exactly fills a row has already wrapped, so this leaves an empty row after it.
  NewLine(lib.windows[handle]);
}

namespace {

// Row 25 of video memory: the virtual screen's as the last refresh left it,
// the layer over it.
void ComposeStatusRow(platform::VideoMemory& video) {
  constexpr int kRow = platform::kVisibleRows - 1;
  Cell* row = &video[kRow * platform::kVideoCols];
  const Window& s = Screen0();
  // Copying from the virtual screen rather than keeping the video row is what lets the windows
  // show again where the layer was cleared. Without such a row, video memory's own cells stay
  // beneath.
  if (!lib.screen.empty() && s.rows > kRow)
    std::copy_n(&lib.screen[kRow * s.cols], std::min(s.cols, platform::kVideoCols), row);
  for (int c = 0; c < platform::kVideoCols; ++c)
    if (lib.status_row[c]) row[c] = *lib.status_row[c];
}

}  // namespace

// Draws from the bottom window up, so later ones cover earlier ones; the last one not hidden
// supplies the cursor. The virtual screen is not cleared first: window 0, unless hidden, repaints
// all of it.
void WinRefresh() {
  if (!lib.in_use[0] || lib.screen.empty()) return;
  const Window* last = &lib.windows[0];
  for (int slot = 0; slot < kMaxWindows && lib.order[slot] != kFree; ++slot) {
    const Window& w = lib.windows[lib.order[slot]];
    if (w.hidden) continue;
    ComposeContents(w);
    ComposeFrame(w);
    ComposeTitle(w);
    last = &w;
  }
  // Video memory is 50 x 80; a virtual screen of another size is copied
  // row by row into its top-left corner.
  auto& video = platform::Current().Video();
  const Window& s = Screen0();
  int rows = std::min(s.rows, platform::kVideoRows), cols = std::min(s.cols, platform::kVideoCols);
  for (int r = 0; r < rows; ++r) std::copy_n(&lib.screen[r * s.cols], cols, &video[r * platform::kVideoCols]);
  // Must follow the copy above, which has just overwritten the layer's row with the windows'
  // cells.
  ComposeStatusRow(video);
  // Snow avoidance waited for a retrace per cell on CGA; a terminal has no
  // snow, so the flag is kept and changes nothing.
  platform::Current().SetCursor(CursorOf(*last));
}

// Changes only the layer; the text appears with the next StatusRowShow or WinRefresh. Starting at
// column 79, "abc" stores a and b and drops c.
void StatusRowWrite(int col, const std::string& text, int attr) {
  for (unsigned char c : text) {
    if (col >= 1 && col <= platform::kVideoCols) lib.status_row[col - 1] = Cell{c, static_cast<uint8_t>(attr)};
    ++col;
  }
}

void StatusRowClear() { lib.status_row = {}; }

// Windows are not composed again, so output since the last refresh does not appear through this
// call.
void StatusRowShow() { ComposeStatusRow(platform::Current().Video()); }

void WinResetForTest() { lib = Library{}; }

}  // namespace window
