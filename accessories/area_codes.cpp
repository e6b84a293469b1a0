// The area-code lookup: browses the table one region at a time, or lists
// the places and codes that contain the typed text.
#include "accessories/area_code_table.h"
#include "accessories/dialog_text.h"
#include "accessories/key_loop.h"
#include "accessories/search_box.h"
#include "platform/platform.h"
#include "window/dialog.h"
#include "window/keys.h"
#include "window/win.h"

namespace accessories {

namespace {

constexpr int kListTop = 11;
constexpr int kSearchRow = 7, kSearchCol = 10;

void DrawFixedParts() {
  // Codes 24 and 25 are the up and down arrows.
  // clang-format off
  const std::string help[5] = {
      "Type the first few characters of the city, state,",
      "or province you are searching for, or type in the",
      "area code to find the matching location.         ",
      "Also use: \x18, \x19, Page Up, Page Down, Home, and End",
      "to scroll the listing.  Escape to exit.          ",
  };
  // clang-format on
  for (int i = 0; i < 5; ++i) PutText(1 + i, 6, 15, help[i]);
  DrawSearchBox(6, 8);
  PutText(9, 8, 11, "     CITY, STATE OR PROVINCE           AREA CODE");
  PutText(10, 1, 14, std::string(45, '\xC4') + "\xC2" + std::string(10, '\xC4'));
}

void ClearList() {
  const std::string row = std::string(44, ' ') + "\xB3" + std::string(9, ' ');
  for (int r = kListTop; r < kListTop + kAreaListRows; ++r) PutText(r, 2, 14, row);
}

void ShowEntry(const AreaCode& entry, int row) {
  PutText(row, 3, 15, entry.place);
  PutText(row, 51, 15, entry.code);
}

class AreaCodeScreen {
 public:
  void Open() {
    OpenSideWindow(24, 56, 14);
    DrawFixedParts();
    tables_ = BuildAreaCodeTables();
    search_.clear();
    ShowSearchText(kSearchRow, kSearchCol, search_, false);
    ShowGroup(1);
  }

  [[noreturn]] void Run() {
    ServeKeys("A - Area", [this](const std::string& key) { Handle(key); });
  }

 private:
  void Handle(const std::string& key) {
    int scan = window::ScanCode(key);
    if (scan > 0) {
      Browse(scan);
      return;
    }
    int code = window::CharAt(key, 1);
    if (code >= 'a' && code <= 'z') code -= 'a' - 'A';
    if (code == 8) {
      DropCharacter();
    } else if (code == 27) {
      window::ReturnToMain();
    } else if (code >= 32 && code <= 90) {
      AddCharacter(static_cast<char>(code));
    }
  }

  void Browse(int scan) {
    switch (scan) {
      case platform::kDown:
      case platform::kPgDn:
        if (group_ < kAreaGroupCount) ShowGroup(group_ + 1);
        break;
      case platform::kUp:
      case platform::kPgUp:
        if (group_ > 1) ShowGroup(group_ - 1);
        break;
      case platform::kHome: ShowGroup(1); break;
      // End stops at WYOMING, the group before YUKON, as the DOS program
      // did; Down goes on to YUKON.
      case platform::kEnd: ShowGroup(kAreaGroupCount - 1); break;
      default: window::MoveWindowByArrow(scan, SideWindowLimits(24)); break;
    }
  }

  void ShowGroup(int group) {
    group_ = group;
    ClearList();
    const AreaGroup& g = tables_.Group(group);
    for (int n = g.first; n <= g.last; ++n) ShowEntry(tables_.Entry(n), kListTop + n - g.first);
    window::ScreenUpdate();
  }

  void AddCharacter(char c) {
    if (static_cast<int>(search_.size()) >= kSearchTextMax) return;
    search_ += c;
    ShowSearchText(kSearchRow, kSearchCol, search_, false);
    Search();
  }

  void DropCharacter() {
    if (search_.empty()) return;
    search_.pop_back();
    ShowSearchText(kSearchRow, kSearchCol, search_, true);
    Search();
  }

  // Lists the matches; the current group stays what it was, so browsing
  // goes on from the group shown last.
  void Search() {
    if (search_.empty()) return;
    ClearList();
    window::ScreenUpdate();
    int row = kListTop;
    for (int n : SearchAreaCodes(tables_, search_)) {
      ShowEntry(tables_.Entry(n), row++);
      window::ScreenUpdate();
    }
  }

  AreaCodeTables tables_;
  int group_ = 1;
  std::string search_;
};

}  // namespace

void AreaCodeLookup() {
  AreaCodeScreen screen;
  screen.Open();
  screen.Run();
}

}  // namespace accessories
