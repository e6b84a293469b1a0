#include "platform/linux/cell_writer.h"

#include "platform/cp437.h"

namespace platform {
namespace {

// PC colour numbers (blue 1, red 4) to ANSI ones (red 1, blue 4).
constexpr int kAnsiOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// A gap of unchanged cells longer than this is always skipped by a move.
constexpr int kLongestRewrite = 12;

void AddParam(std::string& params, int n) {
  if (!params.empty()) params += ';';
  params += std::to_string(n);
}

// The line editor's insert cursor is 3 scan lines tall, its overwrite
// cursor 1.
CursorLook LookOf(const CursorShape& cursor) {
  if (!cursor.visible) return CursorLook::kHidden;
  return cursor.lines >= 3 ? CursorLook::kBlock : CursorLook::kUnderline;
}

}  // namespace

TerminalStrings EcmaTerminalStrings() {
  TerminalStrings t;
  t.colors = 256;
  t.ecma_sgr = true;
  for (int i = 0; i < 16; ++i) {
    t.setaf[i] = "\x1b[" + std::to_string(i < 8 ? 30 + i : 90 + i - 8) + "m";
    t.setab[i] = "\x1b[" + std::to_string(i < 8 ? 40 + i : 100 + i - 8) + "m";
  }
  t.sgr0 = "\x1b(B\x1b[m";
  t.bold = "\x1b[1m";
  t.blink = "\x1b[5m";
  t.reverse = "\x1b[7m";
  t.cup = [](int row, int col) { return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H"; };
  t.cuf = [](int n) { return "\x1b[" + std::to_string(n) + "C"; };
  t.hpa = [](int col) { return "\x1b[" + std::to_string(col + 1) + "G"; };
  t.ech = [](int n) { return "\x1b[" + std::to_string(n) + "X"; };
  t.el = "\x1b[K";
  t.bce = true;
  t.civis = "\x1b[?25l";
  t.cnorm = "\x1b[?12l\x1b[?25h";
  t.cvvis = "\x1b[?12;25h";
  t.se = "\x1b[2 q";
  t.ss = [](int style) { return "\x1b[" + std::to_string(style) + " q"; };
  for (int ch = 0; ch < 256; ++ch) {
    t.glyphs[ch].clear();
    AppendUtf8(t.glyphs[ch], Cp437ToUnicode(static_cast<uint8_t>(ch)));
  }
  return t;
}

CellWriter::Pen CellWriter::PenOf(uint8_t attr) const {
  int fg = attr & 15, bg = (attr >> 4) & 7;
  Pen pen;
  pen.blink = (attr & 0x80) != 0;
  if (t_.colors >= 8) {
    pen.fg = kAnsiOf[fg & 7];
    if (fg & 8) {
      if (t_.colors >= 16)
        pen.fg += 8;
      else
        pen.bold = true;
    }
    pen.bg = kAnsiOf[bg];
  } else {
    // No colours: dark on light is reverse, bright is bold.
    pen.reverse = bg != 0 && (fg & 7) == 0;
    pen.bold = (fg & 8) != 0;
  }
  return pen;
}

uint8_t CellWriter::GlyphOf(const Cell& cell) const {
  // Without colours black on black is hidden text.
  if (t_.colors < 8 && (cell.attr & 0x7f) == 0) return ' ';
  return cell.ch;
}

void CellWriter::SetPen(const Pen& pen, std::string& out) {
  if (pen_known_ && pen == pen_) return;
  if (t_.ecma_sgr) {
    // An attribute that goes off, or a colour back to the default, starts
    // from the reset; anything else changes only what differs.
    bool reset = !pen_known_ || (pen_.bold && !pen.bold) || (pen_.blink && !pen.blink) ||
                 (pen_.reverse && !pen.reverse) || (pen.fg < 0 && pen_.fg >= 0) || (pen.bg < 0 && pen_.bg >= 0);
    Pen from = reset ? Pen{} : pen_;
    std::string params;
    if (reset) AddParam(params, 0);
    if (pen.bold && !from.bold) AddParam(params, 1);
    if (pen.blink && !from.blink) AddParam(params, 5);
    if (pen.reverse && !from.reverse) AddParam(params, 7);
    if (pen.fg >= 0 && pen.fg != from.fg) AddParam(params, pen.fg < 8 ? 30 + pen.fg : 90 + pen.fg - 8);
    if (pen.bg >= 0 && pen.bg != from.bg) AddParam(params, pen.bg < 8 ? 40 + pen.bg : 100 + pen.bg - 8);
    out += "\x1b[" + params + "m";
  } else {
    out += t_.sgr0;
    alternate_known_ = false;  // a reset may also select the normal character set
    if (pen.bold) out += t_.bold;
    if (pen.blink) out += t_.blink;
    if (pen.reverse) out += t_.reverse;
    if (pen.fg >= 0) out += t_.setaf[pen.fg];
    if (pen.bg >= 0) out += t_.setab[pen.bg];
  }
  pen_ = pen;
  pen_known_ = true;
}

void CellWriter::SetAlternate(bool on, std::string& out) {
  if (alternate_known_ && alternate_ == on) return;
  out += on ? t_.smacs : t_.rmacs;
  alternate_ = on;
  alternate_known_ = true;
}

void CellWriter::PutCell(int row, int col, const Cell& cell, std::string& out) {
  uint8_t ch = GlyphOf(cell);
  SetPen(PenOf(cell.attr), out);
  SetAlternate(t_.alternate[ch], out);
  out += t_.glyphs[ch];
  drawn_[row * kVideoCols + col] = cell;
  row_ = row;
  // The last column leaves the cursor waiting to wrap: where it is then
  // differs between terminals.
  col_ = col + 1 < kVideoCols ? col + 1 : -1;
}

void CellWriter::PutLastCell(int row, const VideoMemory& video, std::string& out) {
  const int last = kVideoCols - 1;
  const Cell& before = video[row * kVideoCols + last - 1];
  MoveTo(row, last - 1, out);
  PutCell(row, last - 1, video[row * kVideoCols + last], out);
  MoveTo(row, last - 1, out);
  out += t_.insert_blank;
  PutCell(row, last - 1, before, out);
  drawn_[row * kVideoCols + last] = video[row * kVideoCols + last];
}

size_t CellWriter::CostOfCells(int row, int col, int end, const VideoMemory& video) {
  const Pen pen = pen_;
  const bool pen_known = pen_known_, alternate = alternate_, alternate_known = alternate_known_;
  std::string scratch;
  for (int c = col; c < end; ++c) {
    const Cell& cell = video[row * kVideoCols + c];
    uint8_t ch = GlyphOf(cell);
    SetPen(PenOf(cell.attr), scratch);
    SetAlternate(t_.alternate[ch], scratch);
    scratch += t_.glyphs[ch];
  }
  pen_ = pen;
  pen_known_ = pen_known;
  alternate_ = alternate;
  alternate_known_ = alternate_known;
  return scratch.size();
}

std::string CellWriter::MoveString(int row, int col) const {
  if (row == row_ && col == col_) return "";
  std::string best = t_.cup(row, col);
  if (row == row_ && col_ >= 0) {
    for (std::string other : {col > col_ && t_.cuf ? t_.cuf(col - col_) : "", t_.hpa ? t_.hpa(col) : ""})
      if (!other.empty() && other.size() < best.size()) best = other;
  }
  return best;
}

void CellWriter::MoveTo(int row, int col, std::string& out) {
  out += MoveString(row, col);
  row_ = row;
  col_ = col;
}

int CellWriter::EraseBlanks(int row, int col, int run_end, const VideoMemory& video, std::string& out) {
  const Cell blank = video[row * kVideoCols + col];
  const Pen pen = PenOf(blank.attr);
  if (!t_.bce || GlyphOf(blank) != ' ' || t_.alternate[' '] || pen.reverse || pen.blink) return col;
  int changed = 0;
  for (int c = col; c < run_end; ++c) changed += drawn_[row * kVideoCols + c] != blank || !drawn_valid_;
  bool to_end = run_end == kVideoCols && !t_.el.empty();
  std::string erase = to_end ? t_.el : t_.ech ? t_.ech(run_end - col) : "";
  // After an erase the cursor still has to pass the run: about a move.
  size_t cost = erase.size() + (to_end ? 0 : 4);
  if (erase.empty() || static_cast<size_t>(changed) <= cost) return col;
  SetPen(pen, out);
  out += erase;
  for (int c = col; c < run_end; ++c) drawn_[row * kVideoCols + c] = blank;
  return run_end;
}

void CellWriter::DrawRow(int row, const VideoMemory& video, std::string& out) {
  auto at = [&](int c) -> const Cell& { return video[row * kVideoCols + c]; };
  auto changed = [&](int c) { return !drawn_valid_ || drawn_[row * kVideoCols + c] != at(c); };
  for (int c = 0; c < kVideoCols;) {
    if (!changed(c)) {
      ++c;
      continue;
    }
    // The bottom-right cell of a terminal that wraps at once would scroll.
    if (!t_.last_column_stays && row == kVisibleRows - 1 && c == kVideoCols - 1) {
      if (t_.insert_blank.empty())
        drawn_[row * kVideoCols + c] = at(c);
      else
        PutLastCell(row, video, out);
      break;
    }
    // A short gap of unchanged cells is written again where that costs less
    // than a move past it.
    if (row == row_ && col_ >= 0 && col_ < c && c - col_ <= kLongestRewrite) {
      if (CostOfCells(row, col_, c, video) <= MoveString(row, c).size())
        for (int g = col_; g < c; ++g) PutCell(row, g, at(g), out);
    }
    MoveTo(row, c, out);
    int run_end = c + 1;
    while (run_end < kVideoCols && at(run_end) == at(c)) ++run_end;
    if (run_end - c > 1) {
      int erased = EraseBlanks(row, c, run_end, video, out);
      if (erased != c) {
        c = erased;
        continue;
      }
    }
    PutCell(row, c, at(c), out);
    ++c;
  }
}

void CellWriter::PlaceCursor(const CursorShape& cursor, std::string& out) {
  bool on_screen = cursor.row >= 0 && cursor.row < kVisibleRows && cursor.col >= 0 && cursor.col < kVideoCols;
  CursorLook look = on_screen ? LookOf(cursor) : CursorLook::kHidden;
  // A cursor the terminal cannot hide rests where the screen's attention
  // is rather than after the last cell drawn.
  if (on_screen && (look != CursorLook::kHidden || t_.civis.empty())) MoveTo(cursor.row, cursor.col, out);
  if (look_known_ && look == look_) return;
  if (look == CursorLook::kHidden) {
    out += t_.civis;
  } else if (t_.ss) {
    // Visibility and shape apart: cnorm shows the cursor on every terminal
    // (cvvis alone does not show a hidden one on some), DECSCUSR shapes it.
    if (!look_known_ || look_ == CursorLook::kHidden) out += t_.cnorm;
    out += t_.ss(look == CursorLook::kBlock ? 2 : 4);
    shape_set_ = true;
  } else {
    out += t_.cnorm;
    if (look == CursorLook::kBlock) out += t_.cvvis;
  }
  look_ = look;
  look_known_ = true;
}

std::string CellWriter::Update(const VideoMemory& video, const CursorShape& cursor) {
  std::string out;
  for (int row = 0; row < kVisibleRows; ++row) DrawRow(row, video, out);
  drawn_valid_ = true;
  PlaceCursor(cursor, out);
  return out;
}

void CellWriter::Forget() {
  drawn_valid_ = false;
  pen_known_ = false;
  alternate_known_ = false;
  row_ = col_ = -1;
  look_known_ = false;
}

std::string CellWriter::Release() {
  std::string out;
  SetAlternate(false, out);
  if (shape_set_) out += t_.se;
  shape_set_ = false;
  out += t_.civis;
  out += t_.sgr0;
  Forget();
  return out;
}

}  // namespace platform
