/*
 * Edits the memo as one string in which a line is just a stretch of 39 characters, so inserting or
 * deleting shifts all later lines too. The key routines keep pos between 0 and 155 but may leave
 * the text short or overlong; MemoTrim evens it out at the next redraw.
 */
#include "accessories/memo_text.h"

namespace accessories {
namespace {

// The text may end before the cursor, and erasing beyond the end would throw.
void EraseAt(std::string& text, int pos) {
  if (pos < static_cast<int>(text.size())) text.erase(static_cast<size_t>(pos), 1);
}

}  // namespace

bool MemoBackspace(Memo& memo) {
  if (memo.pos <= 0) return false;
  --memo.pos;
  EraseAt(memo.text, memo.pos);
  return true;
}

bool MemoDelete(Memo& memo) {
  EraseAt(memo.text, memo.pos);
  return true;
}

bool MemoEnter(Memo& memo) {
  memo.pos = memo.pos < kMemoLineLength       ? kMemoLineLength
             : memo.pos < 2 * kMemoLineLength ? 2 * kMemoLineLength
                                              : 3 * kMemoLineLength;
  return true;
}

bool MemoLeft(Memo& memo) {
  if (memo.pos == 0) return false;
  --memo.pos;
  return true;
}

bool MemoRight(Memo& memo) {
  if (memo.pos >= kMemoLength) return false;
  ++memo.pos;
  return true;
}

bool MemoUp(Memo& memo) {
  if (memo.pos < kMemoLineLength) return false;
  memo.pos -= kMemoLineLength;
  return true;
}

bool MemoDown(Memo& memo) {
  if (memo.pos > kMemoLength - kMemoLineLength) return false;
  memo.pos += kMemoLineLength;
  return true;
}

bool MemoHome(Memo& memo) {
  memo.pos = 0;
  return true;
}

bool MemoEnd(Memo& memo) {
  std::string first = memo.text.substr(0, kMemoLength);
  auto last = first.find_last_not_of(' ');
  memo.pos = last == std::string::npos ? 0 : static_cast<int>(last) + 1;
  return true;
}

bool MemoType(Memo& memo, const std::string& key) {
  if (memo.pos >= kMemoLength) return false;
  auto at = static_cast<size_t>(memo.pos);
  // The cursor can stand beyond the text, so the gap is filled with blanks; insert and replace
  // would throw there.
  if (memo.text.size() < at) memo.text.resize(at, ' ');
  if (memo.insert)
    memo.text.insert(at, key);
  else
    memo.text.replace(at, 1, key);
  ++memo.pos;
  return true;
}

void MemoTrim(Memo& memo) { memo.text = memo.text.substr(0, kMemoLength) + std::string(255, ' '); }

std::string MemoLine(const Memo& memo, int k) {
  auto start = static_cast<size_t>((k - 1) * kMemoLineLength);
  return start < memo.text.size() ? memo.text.substr(start, kMemoLineLength) : "";
}

char MemoCursorChar(const Memo& memo) {
  auto at = static_cast<size_t>(memo.pos);
  return at < memo.text.size() ? memo.text[at] : ' ';
}

std::string MemoPrintout(const Memo& memo) {
  std::string out;
  for (int k = 1; k <= kMemoLines; ++k) out += MemoLine(memo, k) + "\r\n";
  return out + "\r\n";
}

}  // namespace accessories
