// The quick memo's text and cursor on their own: four lines of 39 cells
// over one text, and what each key does to them. The screen is in memo.cpp.
#pragma once

#include <string>

namespace accessories {

inline constexpr int kMemoLineLength = 39;
inline constexpr int kMemoLines = 4;
inline constexpr int kMemoLength = 155;  // the 156th cell, line 4's last, stays blank

struct Memo {
  // Empty at the start; every redraw cuts it to 155 characters and pads it
  // with 255 blanks (MemoTrim), as the DOS program did.
  std::string text;
  int pos = 0;  // 0 to 155: line pos / 39 + 1, column pos % 39 + 1
  bool insert = false;
};

// The key routines return true when the memo must be redrawn.
bool MemoBackspace(Memo& memo);  // deletes the character before the cursor
bool MemoDelete(Memo& memo);     // deletes the character at the cursor
bool MemoEnter(Memo& memo);      // start of the next line; on line 4 of line 4
bool MemoLeft(Memo& memo);
bool MemoRight(Memo& memo);
bool MemoUp(Memo& memo);
bool MemoDown(Memo& memo);
bool MemoHome(Memo& memo);
bool MemoEnd(Memo& memo);  // just after the last non-blank of the 155
// A key typed: its one character, or the two of an extended key, put in
// before the cursor (insert) or over the character at it; nothing at 155.
bool MemoType(Memo& memo, const std::string& key);

// The redraw's first step: the first 155 characters and 255 blanks.
void MemoTrim(Memo& memo);
// Line k (1 to 4): up to 39 characters, fewer when the text is shorter.
std::string MemoLine(const Memo& memo, int k);
// The character under the cursor, a blank past the end of the text.
char MemoCursorChar(const Memo& memo);
// What the printer gets: the four lines, each ended by CR LF, and an empty
// line.
std::string MemoPrintout(const Memo& memo);

}  // namespace accessories
