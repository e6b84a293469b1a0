// Q on the main screen: a scratch pad of four lines of 39 characters that
// can be printed. Nothing is kept: every visit starts with an empty memo.
// After Tab the arrow keys move the window instead of the cursor.
#include "accessories/dialog_text.h"
#include "accessories/key_loop.h"
#include "accessories/memo_text.h"
#include "platform/platform.h"
#include "window/dialog.h"
#include "window/keys.h"
#include "window/retrace.h"
#include "window/win.h"

namespace accessories {
namespace {

constexpr int kRuleRow = 5, kKeyRow = 6;

void OpenMemoWindow() {
  using namespace window;
  OpenDialogAt(
      {.window = 1, .col = 20, .row = 7, .width = kMemoLineLength, .height = 6, .frame_color = 14, .text_color = 14});
  ScreenUpdate();
}

// The blanks after "-Move" wipe the last letter of "-Crsor" when the label changes.
void ShowMoveLabel(bool move) { PutText(kKeyRow, 25, 15, move ? "-Move  " : "-Crsor"); }
void ShowInsertLabel(bool insert) { PutText(kKeyRow, 36, 15, insert ? "-On " : "-Off"); }

void ShowKeyLine(bool insert, bool move) {
  // The key names go first because the blanks between them would erase the labels. Together the
  // pieces fill all 39 columns, so this also wipes the printer message.
  PutText(kKeyRow, 1, 11, "F10        Esc       Tab        Ins");
  PutText(kKeyRow, 4, 15, "-Print");
  PutText(kKeyRow, 15, 15, "-Exit");
  ShowMoveLabel(move);
  ShowInsertLabel(insert);
}

// Turns the 0-based position into a 1-based row and column: position 40 is row 2, column 2.
void PutCursorCell(int pos, int fg, int bg, char ch) {
  window::WinColor(1, fg, bg);
  window::WinLocate(1, pos / kMemoLineLength + 1, pos % kMemoLineLength + 1);
  window::WinPrint(1, std::string(1, ch));
}

// Trimming comes first: its padding makes each line a full 39 characters, so deleted text is
// blanked on the screen. Writing the lines also removes the old cursor, so the new one has to be
// drawn last.
void Redraw(Memo& memo) {
  MemoTrim(memo);
  for (int k = 1; k <= kMemoLines; ++k) PutText(k, 1, 11, MemoLine(memo, k));
  PutCursorCell(memo.pos, 0, 7, MemoCursorChar(memo));
  window::ScreenUpdate();
}

void PrintMemo(const Memo& memo, bool move) {
  platform::Printer& printer = platform::Current().LinePrinter();
  // The steps stop at the first failure, and whichever one fails leads to Abort and the message.
  // The message takes the key row, which is why move is passed in: ShowKeyLine needs it to restore
  // the label.
  if (printer.Begin() && printer.Write(MemoPrintout(memo)) && printer.End()) return;
  printer.Abort();
  PutText(kKeyRow, 1, 12, " The Printer Is Not Ready!  Try Again. ");
  window::ScreenUpdate();
  window::RetraceDelay(2000);
  ShowKeyLine(memo.insert, move);
  window::ScreenUpdate();
}

// The cursor keys' routines, by scan code.
bool (*CursorKey(int scan))(Memo&) {
  // A null result means the key is no cursor key, and QuickMemo then goes on to its later tests.
  switch (scan) {
    case platform::kLeft: return MemoLeft;
    case platform::kRight: return MemoRight;
    case platform::kUp: return MemoUp;
    case platform::kDown: return MemoDown;
    default: return nullptr;
  }
}

}  // namespace

void QuickMemo() {
  OpenMemoWindow();
  Memo memo;
  bool move = false;
  PutText(kRuleRow, 1, 14, std::string(kMemoLineLength, '\xC4'));
  ShowKeyLine(memo.insert, move);
  // This opening cursor has colours of its own; the first Redraw replaces them with its own pair.
  PutCursorCell(0, 1, 15, ' ');
  window::ScreenUpdate();
  // The handler holds memo and move by reference. That works because ServeKeys doesn't return, so
  // both outlive every call.
  ServeKeys("Q - Quick", [&](const std::string& key) {
    int scan = window::ScanCode(key);
    bool redraw = false;
    if (key == "\x1B") {
      window::ReturnToMain();
    } else if (key == "\b") {
      redraw = MemoBackspace(memo);
    } else if (key == "\t") {
      move = !move;
      ShowMoveLabel(move);
      window::ScreenUpdate();
    } else if (scan == platform::kF10) {
      PrintMemo(memo, move);
    } else if (scan == platform::kIns) {
      memo.insert = !memo.insert;
      ShowInsertLabel(memo.insert);
      window::ScreenUpdate();
    } else if (key == "\r") {
      redraw = MemoEnter(memo);
    } else if (auto cursor_key = CursorKey(scan)) {
      // Move mode diverts just the four arrows and leaves redraw false, since the text is
      // unchanged; Home, End and typing still act on the memo.
      if (move) {
        window::MoveWindowByArrow(scan, {.min_col = 2, .max_col = 40, .min_row = 2, .max_row = 18});
      } else {
        redraw = cursor_key(memo);
      }
    } else if (scan == platform::kDel) {
      redraw = MemoDelete(memo);
    } else if (scan == platform::kHome) {
      redraw = MemoHome(memo);
    } else if (scan == platform::kEnd) {
      redraw = MemoEnd(memo);
    } else {
      // Whatever no branch above claims is typed into the memo, so a new command key has to be
      // tested before this point.
      redraw = MemoType(memo, key);
    }
    if (redraw) Redraw(memo);
  });
}

}  // namespace accessories
