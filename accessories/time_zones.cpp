// The time-zone lookup: lists the cities that begin with the typed letters,
// each with its zone and the zone's hours from Eastern time.
#include "accessories/dialog_text.h"
#include "accessories/key_loop.h"
#include "accessories/search_box.h"
#include "accessories/time_zone_table.h"
#include "window/dialog.h"
#include "window/keys.h"
#include "window/win.h"

namespace accessories {

namespace {

constexpr int kResultTop = 11;
constexpr int kSearchRow = 6, kSearchCol = 6;

class TimeZoneScreen {
 public:
  void Open() {
    OpenSideWindow(41, 39, 14);
    DrawSearchBox(5, 4);
    for (const ScreenText& t : TimeZoneScreenTexts()) PutText(t.row, t.col, t.color, t.text);
    window::ScreenUpdate();
    table_ = BuildTimeZoneTable();
    search_.clear();
  }

  [[noreturn]] void Run() {
    ServeKeys("T - Time", [this](const std::string& key) { Handle(key); });
  }

 private:
  void Handle(const std::string& key) {
    int scan = window::ScanCode(key);
    if (scan > 0) {
      window::MoveWindowByArrow(scan, SideWindowLimits(41));
      return;
    }
    int code = window::CharAt(key, 1);
    if (code >= 'a' && code <= 'z') code -= 'a' - 'A';
    if (code == 27) {
      window::ReturnToMain();
    } else if (code == 8) {
      if (!search_.empty()) search_.pop_back();
      ShowSearchText(kSearchRow, kSearchCol, search_, true);
      Search();
    } else if (code == ' ' || (code >= 'A' && code <= 'Z')) {
      if (static_cast<int>(search_.size()) >= kSearchTextMax) return;
      search_ += static_cast<char>(code);
      ShowSearchText(kSearchRow, kSearchCol, search_, false);
      Search();
    }
  }

  // An empty text leaves the rows as they are, so Backspace down to nothing
  // keeps the last results in view.
  void Search() {
    if (search_.empty()) return;
    for (int r = kResultTop; r < kResultTop + kTimeZoneResultRows; ++r) PutText(r, 2, 15, std::string(38, ' '));
    window::ScreenUpdate();
    int row = kResultTop;
    for (int i : SearchTimeZones(table_, search_)) {
      PutText(row, 2, 15, table_[i].city);
      PutText(row, 28, 15, ZoneText(table_[i].zone));
      ++row;
    }
    window::ScreenUpdate();
  }

  std::vector<TimeZoneCity> table_;
  std::string search_;
};

}  // namespace

void TimeZoneLookup() {
  TimeZoneScreen screen;
  screen.Open();
  screen.Run();
}

}  // namespace accessories
