// WINPUT: the windowed line editor. It talks to the window manager only
// through its public routines and reads keys straight from the keyboard.
#include "window/winput.h"

#include <algorithm>

#include "platform/platform.h"
#include "window/dialog.h"
#include "window/keys.h"
#include "window/win.h"

namespace window {
namespace {

constexpr int kInsertCursor = 3;
constexpr int kOverwriteCursor = 1;

// One call's working state.
struct Field {
  int handle = 0;
  int row0 = 0, col0 = 0;  // where the field starts in the window's buffer
  int length = 0;          // the most characters the field holds
  int view_cols = 0;
  std::string text;
  int pos = 0;  // 0: before the first character; at most text.size()

  int Size() const { return static_cast<int>(text.size()); }

  void PutCursor() const { WinLocate(handle, row0, col0 + pos); }

  // Keeps the cursor's column inside the view, one column at a time, and
  // shows the mode in the cursor's height.
  void UpdateView() const {
    int c = col0 + pos;
    int origin_row = 1, origin_col = 1;
    WinGetOrigin(handle, origin_row, origin_col);
    if (c < origin_col)
      WinSetOrigin(handle, origin_row, c);
    else if (c > origin_col + view_cols - 1)
      WinSetOrigin(handle, origin_row, c - view_cols + 1);
    WinCursor(handle, platform::Current().InsertMode() ? kInsertCursor : kOverwriteCursor);
    WinRefresh();
  }

  void Print(const std::string& shown) const {
    WinLocate(handle, row0, col0);
    WinPrintGlyphs(handle, shown);  // the field may come from a file
  }

  void MovedTo(int new_pos) {
    pos = new_pos;
    PutCursor();
    UpdateView();
  }

  void Left() { MovedTo(pos > 0 ? pos - 1 : pos); }
  void Right() { MovedTo(pos < Size() ? pos + 1 : pos); }

  // Removes the character behind the cursor; the blank printed after the
  // text wipes the cell it leaves free.
  void DeleteAtPos() {
    if (text.empty()) return;
    if (pos < Size()) text.erase(static_cast<size_t>(pos), 1);
    Print(text + " ");
    PutCursor();
    UpdateView();
  }

  void Backspace() {
    bool had_room = pos > 0;
    Left();
    if (had_room) DeleteAtPos();
  }

  void Type(char c, const std::string& allowed) {
    if (Size() >= length) return;  // full, in overwrite mode too
    if (!allowed.empty() && allowed.find(c) == std::string::npos) return;
    if (platform::Current().InsertMode() || pos == Size())
      text.insert(text.begin() + pos, c);
    else
      text[static_cast<size_t>(pos)] = c;
    Print(text);
    ++pos;
    PutCursor();
    UpdateView();
  }

  void Extended(int scan) {
    switch (scan) {
      case platform::kHome: MovedTo(0); break;
      case platform::kLeft: Left(); break;
      case platform::kRight: Right(); break;
      case platform::kEnd: MovedTo(Size()); break;
      // The keyboard layer has already toggled the insert flag.
      case platform::kIns: UpdateView(); break;
      case platform::kDel: DeleteAtPos(); break;
      default: break;
    }
  }

  void Control(int code) {
    switch (code) {
      case 4: Right(); break;        // Ctrl-D
      case 19: Left(); break;        // Ctrl-S
      case 7: DeleteAtPos(); break;  // Ctrl-G
      case 8: Backspace(); break;    // Ctrl-H, the Backspace key
      case 22: {                     // Ctrl-V
        platform::Platform& p = platform::Current();
        p.SetInsertMode(!p.InsertMode());
        UpdateView();
        break;
      }
      default: break;
    }
  }
};

bool EndsInput(const std::string& key, const std::string& end_keys, const std::string& end_scans) {
  if (key.size() == 1) return end_keys.find(key[0]) != std::string::npos;
  return IsExtended(key) && end_scans.find(key[1]) != std::string::npos;
}

// Gives the window its cursor size and the keyboard its insert flag back,
// also when a key read ends the run.
struct RestoreOnExit {
  int handle;
  int cursor;
  bool insert;
  ~RestoreOnExit() {
    WinCursor(handle, cursor);
    WinRefresh();
    platform::Current().SetInsertMode(insert);
  }
};

}  // namespace

void WinInput(int handle, const std::string& allowed, const std::string& end_keys, const std::string& end_scans,
              int max_length, int start, std::string& text, std::string& key) {
  const bool insert_at_entry = platform::Current().InsertMode();
  int cursor_at_entry = 0, view_rows = 0, buffer_rows = 0, buffer_cols = 0;
  Field f;
  f.handle = handle;
  WinGetCursor(handle, cursor_at_entry);
  WinGetLocate(handle, f.row0, f.col0);
  WinGetViewSize(handle, view_rows, f.view_cols);
  WinGetSize(handle, buffer_rows, buffer_cols);

  // The field ends at the column before the buffer's last, so that the
  // cursor can stand behind a full text.
  int room = buffer_cols - f.col0;
  f.length = max_length >= 1 && max_length <= room ? max_length : room;
  if (f.length <= 0) return;

  RestoreOnExit restore{handle, cursor_at_entry, insert_at_entry};
  f.text = text.substr(0, static_cast<size_t>(f.length));
  key.clear();
  int top = handle;
  WinGetTop(top);
  if (top != handle) WinToTop(handle);
  f.Print(f.text);
  f.pos = std::clamp(start, 0, f.Size());
  f.PutCursor();
  f.UpdateView();

  for (;;) {
    std::string k = ReadKey();
    if (EndsInput(k, end_keys, end_scans)) {
      key = k;
      break;
    }
    if (IsExtended(k)) {
      f.Extended(static_cast<unsigned char>(k[1]));
    } else if (k.size() == 1) {
      auto c = static_cast<unsigned char>(k[0]);
      if (c < 32)
        f.Control(c);
      else
        f.Type(k[0], allowed);
    }
    WinRefresh();
  }

  text = f.text;
}

}  // namespace window
