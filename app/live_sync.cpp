#include "app/live_sync.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/main_screen.h"
#include "contacts/vdir_sync.h"
#include "core/directory.h"
#include "core/key_wait.h"
#include "core/state.h"
#include "platform/platform.h"
#include "window/dialog.h"
#include "window/events.h"

namespace app {
namespace {

// A burst of changes ends when the folder has been quiet this long; a
// folder that never goes quiet is synced after the longest wait anyway.
constexpr double kQuietMs = 250;
constexpr double kLongestWaitMs = 1000;

struct LiveSync {
  contacts::VdirSync sync;
  int watch = -1;
};

std::unique_ptr<LiveSync> live;

// Puts the records into the directory and saves it; on failure the
// directory in memory is the one before, as the sync expects.
bool SaveRecords(const std::vector<std::string>& records) {
  core::DirectorySlots before = core::State.Directory;
  int count_before = core::State.EntryCount;
  contacts::PutDirectoryRecords(records, core::State.Directory, core::State.EntryCount);
  std::string kept_as;
  if (core::WriteDirectory(kept_as)) return true;
  core::State.Directory = before;
  core::State.EntryCount = count_before;
  return false;
}

// The entry the highlight was on, found again after the sync: the same
// record nearest to where it was, else the same place.
int SameEntry(const std::string& record, int current) {
  int best = 0;
  for (int i = 1; i <= core::State.EntryCount; ++i) {
    if (core::EntryRecord(core::State.Directory[i]) != record) continue;
    if (best == 0 || std::abs(i - current) < std::abs(best - current)) best = i;
  }
  if (best > 0) return best;
  return std::clamp(current, 1, std::max(core::State.EntryCount, 1));
}

// One line for the user about what the sync could not do or had to keep.
std::string Told(const contacts::SyncOutcome& outcome) {
  if (!outcome.error.empty()) return outcome.error;
  if (!outcome.messages.empty()) return outcome.messages.front();
  if (outcome.counts.conflicts > 0) return "An Entry Changed On Both Sides: Yours Is Kept As An Extra Entry";
  return "";
}

// Runs one sync; true when the directory changed.
bool RunSync() {
  if (!live || core::State.DirectoryUnreadable) return false;
  const int current = core::State.CurrentEntry;
  const std::string record = core::EntryRecord(core::State.Directory[current]);
  std::vector<std::string> records = contacts::DirectoryRecords(core::State.Directory, core::State.EntryCount);
  contacts::SyncOutcome outcome = live->sync.Run(records, {}, SaveRecords);
  if (outcome.directory_changed) core::State.CurrentEntry = SameEntry(record, current);
  std::string told = Told(outcome);
  if (!told.empty()) {
    if (told.size() > 76) told.resize(76);
    window::ShowNotice(" " + told + " ", 7);
  }
  return outcome.directory_changed;
}

// Waits until the folder has been quiet a moment, so that a burst of
// changes is taken as one sync. Keys typed meanwhile stay typed ahead.
void WaitForQuiet() {
  platform::Platform& p = platform::Current();
  const double last = p.MonotonicMs() + kLongestWaitMs;
  for (;;) {
    const double until = std::min(p.MonotonicMs() + kQuietMs, last);
    platform::Event event = window::NextEvent({platform::EventKind::kFolderChanged}, until);
    if (event.kind != platform::EventKind::kFolderChanged) return;
  }
}

// A change of the folder, at the main screen: once the burst has ended,
// one sync, and the page drawn again when it changed the directory.
void TakeFolderChange(const platform::Event& event) {
  if (!live || event.id != live->watch) return;
  WaitForQuiet();
  if (RunSync()) ShowPage();
}

}  // namespace

void StartLiveSync(const std::string& folder) {
  StopLiveSync();
  if (folder.empty()) return;
  auto starting = std::make_unique<LiveSync>();
  if (std::string why = starting->sync.Open(folder); !why.empty()) {
    std::string told = folder + ": " + why;
    if (told.size() > 76) told.resize(76);
    window::ShowNotice(" " + told + " ", 7);
    return;
  }
  starting->watch = platform::Current().WatchFolder(folder);
  live = std::move(starting);
  RunSync();
}

void SyncAfterSave() { RunSync(); }

std::string NextMainScreenKey(const std::string& helpTopic) {
  if (!live || live->watch < 0) return core::NextKey(helpTopic);
  return core::NextKey(helpTopic, {.kinds = {platform::EventKind::kFolderChanged}, .serve = TakeFolderChange});
}

void StopLiveSync() {
  if (live && live->watch >= 0) platform::Current().UnwatchFolder(live->watch);
  live.reset();
}

}  // namespace app
