// The main screen with a directory of the test's own, for the tests of the
// features that change or search it.
#pragma once

#include <string>
#include <vector>

#include "app/main_screen.h"
#include "app/startup.h"
#include "core/directory.h"
#include "core/settings.h"
#include "core/state.h"
#include "tests/support/directory_records.h"
#include "tests/support/fake_screen.h"
#include "window/dialog.h"

namespace testing_support {

class DirectoryScreenTest : public FakeScreenTest {
 protected:
  DirectoryScreenTest() {
    SetUpWindows();
    app::RemoveOpeningScreen();
    core::State.Settings = core::SettingsRecord{};
    core::AllocateDirectory();
    app::DrawMainScreen();
    window::ClockOn(true);
  }
  ~DirectoryScreenTest() override { core::AllocateDirectory(); }

  // Puts records into slots 1 and up, makes entry current the current one
  // and shows its page, as the main loop leaves the screen.
  void Use(const std::vector<core::Entry>& records, int current = 1) {
    core::AllocateDirectory();
    for (size_t i = 0; i < records.size(); ++i) core::State.Directory[i + 1] = records[i];
    core::State.EntryCount = static_cast<int>(records.size());
    core::State.CurrentEntry = current;
    app::ShowPage();
  }

  // Slots 1 to EntryCount.
  std::vector<core::Entry> Entries() const {
    return std::vector<core::Entry>(core::State.Directory.begin() + 1,
                                    core::State.Directory.begin() + 1 + core::State.EntryCount);
  }

  // Raw code page 437 characters of a stretch of a screen row.
  std::string Text(int row, int col, int length) const {
    std::string out;
    for (int c = col; c < col + length; ++c) out += static_cast<char>(fake_.CharAt(row, c));
    return out;
  }
};

}  // namespace testing_support
