// The bytes that bring a terminal from the cells it shows to the cells of
// video memory: only changed cells, the cheapest cursor move between them,
// each colour change as one combined ECMA-48 SGR sequence ("\e[93;40m", or
// "\e[93m" when only the foreground changes) where the terminal's colour
// strings are the standard ones, else the terminal's own strings after a
// reset, and the cursor's visibility and shape as two separate matters.
// It knows the terminal only through TerminalStrings, so it holds no
// terminal of its own and tests can read its bytes.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "platform/platform.h"

namespace platform {

// What the writer needs of the terminal, taken from terminfo by Terminal.
struct TerminalStrings {
  int colors = 0;         // 0: attributes only; 8: bright is bold; 16 and more: bright colours
  bool ecma_sgr = false;  // setaf/setab/sgr0 are the ECMA-48 forms: SGR written directly
  // Used when ecma_sgr is false: colour strings for colours 0 to 15 (ANSI
  // order), the reset and the attributes.
  std::array<std::string, 16> setaf, setab;
  std::string sgr0, bold, blink, reverse;
  // Cursor moves; cuf and hpa return "" when the terminal has none.
  std::function<std::string(int row, int col)> cup;
  std::function<std::string(int n)> cuf;
  std::function<std::string(int col)> hpa;
  // Erase n characters from the cursor on, and to the end of the line, in
  // the current background (used only where the terminal has bce).
  std::function<std::string(int n)> ech;
  std::string el;
  bool bce = false;
  // Writing the last column leaves the cursor there (xenl) rather than
  // moving it on; without it the bottom-right cell is written one to the
  // left and pushed into place by inserting a blank before it (ich1), or
  // left alone where the terminal cannot insert, so that the screen does
  // not scroll.
  bool last_column_stays = true;
  std::string insert_blank;
  // Cursor visibility, and its shape through DECSCUSR (ss(2) block, ss(4)
  // underline, se the terminal's own); ss empty when the terminal has none.
  // Where civis is empty a hidden cursor rests at the shape's position.
  std::string civis, cnorm, cvvis, se;
  std::function<std::string(int style)> ss;
  // Per code page 437 character: the bytes to send, and whether they are
  // in the alternate character set (smacs/rmacs) for box drawing.
  std::array<std::string, 256> glyphs;
  std::array<bool, 256> alternate{};
  std::string smacs, rmacs;
};

// The same set for an ECMA-48 terminal with 16 colours and UTF-8 glyphs
// (xterm-256color's strings), a base for tests.
TerminalStrings EcmaTerminalStrings();

// The cursor's look: hidden, the overwrite cursor (an underline where the
// terminal can choose), or the tall insert cursor (a block).
enum class CursorLook { kHidden, kUnderline, kBlock };

class CellWriter {
 public:
  explicit CellWriter(TerminalStrings strings) : t_(std::move(strings)) {}
  int Colors() const { return t_.colors; }

  // The bytes that draw video's visible rows over what was drawn last and
  // place the cursor; "" when nothing changed. The first call after
  // Forget() draws every cell.
  std::string Update(const VideoMemory& video, const CursorShape& cursor);
  // The terminal's state is unknown (it was cleared, or another program
  // had it): the next Update draws all and sets every mode again.
  void Forget();
  // The bytes that leave the terminal plain: attributes reset to the
  // terminal's defaults, the normal character set, the terminal's own
  // cursor shape, the cursor hidden. Forgets, as the terminal is cleared or
  // handed over next.
  std::string Release();

 private:
  // The attributes a cell is shown with.
  struct Pen {
    int fg = -1, bg = -1;  // -1: the terminal's default
    bool bold = false, blink = false, reverse = false;
    bool operator==(const Pen&) const = default;
  };
  Pen PenOf(uint8_t attr) const;
  uint8_t GlyphOf(const Cell& cell) const;
  void SetPen(const Pen& pen, std::string& out);
  void SetAlternate(bool on, std::string& out);
  void PutCell(int row, int col, const Cell& cell, std::string& out);
  // The bottom-right cell of a terminal that would scroll on writing it.
  void PutLastCell(int row, const VideoMemory& video, std::string& out);
  // The cheapest of the terminal's moves from the cursor to the cell.
  std::string MoveString(int row, int col) const;
  void MoveTo(int row, int col, std::string& out);
  // Changed cells of one row, in order.
  void DrawRow(int row, const VideoMemory& video, std::string& out);
  // The cells [col, end) would be written as this many bytes.
  size_t CostOfCells(int row, int col, int end, const VideoMemory& video);
  // Erases a run of blank cells with ech or el where that is cheaper;
  // returns the end of what it erased (col when it did nothing).
  int EraseBlanks(int row, int col, int run_end, const VideoMemory& video, std::string& out);
  void PlaceCursor(const CursorShape& cursor, std::string& out);

  TerminalStrings t_;
  std::array<Cell, kVisibleRows * kVideoCols> drawn_{};
  bool drawn_valid_ = false;
  Pen pen_{};
  bool pen_known_ = false;
  bool alternate_ = false;
  bool alternate_known_ = false;
  int row_ = -1, col_ = -1;  // the terminal's cursor; -1: unknown
  CursorLook look_ = CursorLook::kHidden;
  bool look_known_ = false;
  bool shape_set_ = false;  // a DECSCUSR shape was sent since the last Release
};

}  // namespace platform
