// F on the main screen: an incremental search. Every change of the search
// text moves the highlight to the first entry that holds it anywhere in its
// record; F2 searches again from one slot further on.

#include <algorithm>
#include <string>

#include "app/features.h"
#include "app/main_screen.h"
#include "core/directory_search.h"
#include "core/key_wait.h"
#include "core/state.h"
#include "platform/platform.h"
#include "window/dialog.h"
#include "window/keys.h"
#include "window/win.h"

namespace app {
namespace {

constexpr int kMaxSearch = 21;

void OpenFindDialog() {
  window::OpenDialogAt(
      {.window = 1, .col = 9, .row = 19, .width = 65, .height = 3, .frame_color = 15, .text_color = 14});
  window::WinPrintLn(1, " Type The Letters To Search For.  'F2' To Continue.  'Esc' Exits ");
  window::WinPrintLn(1, std::string(65, '\xC4'));
  window::WinColor(1, 31, 0);
  window::WinPrint(1, " \xDB");
  window::ScreenUpdate();
}

void ShowSearchText(const std::string& text) {
  window::WinLocate(1, 3, 2);
  window::WinColor(1, 15, 0);
  window::WinPrint(1, text);
  window::WinColor(1, 31, 0);
  window::WinPrint(1, "\xDB" + std::string(18, ' '));
  window::ScreenUpdate();
}

void MoveDialog(int scan) {
  window::MoveWindowByArrow(scan, {.min_col = 2, .max_col = 14, .min_row = 2, .max_row = 21});
}

// Shows the text and moves the highlight to its first match from start on.
void Search(const std::string& text, int start) {
  ShowSearchText(text);
  int found = core::FindMatch(core::State.Directory, core::State.EntryCount, text, start);
  if (found == 0) return;
  core::State.CurrentEntry = found;
  ShowPage();
}

}  // namespace

void FindEntry() {
  OpenFindDialog();
  std::string text;
  int start = 1;
  for (;;) {
    if (core::State.EntryCount < start) start = 1;
    const std::string key = core::NextKey("F - Find");
    if (key == platform::Ext(platform::kF2)) {
      // The next search starts one slot after the previous start, not after
      // the entry found: a second match shows only once start passes the
      // first one.
      if (++start > core::State.EntryCount) start = 1;
      Search(text, start);
      continue;
    }
    start = 1;
    if (key == "\x1B" || key == "\r") window::ReturnToMain();
    if (window::IsExtended(key)) {
      MoveDialog(window::ScanCode(key));
      continue;
    }
    int c = window::CharAt(key, 1);
    if (c == 8) {
      if (!text.empty()) text.pop_back();
    } else if (c < 32 || c > 127) {
      continue;
    } else {
      text += static_cast<char>(c);
      // A 22nd character is dropped without a search.
      if (static_cast<int>(text.size()) > kMaxSearch) {
        text.resize(kMaxSearch);
        continue;
      }
    }
    Search(text, start);
  }
}

}  // namespace app
