// PHONELIS with 1000 entries: reading and writing the bytes, loading and
// saving the file (the save flushes to disk before it renames), and one
// redraw of the main screen's page.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/directory_save.h"
#include "app/main_screen.h"
#include "app/startup.h"
#include "bench/median.h"
#include "bench/scratch_dir.h"
#include "core/directory.h"
#include "core/state.h"
#include "platform/fake/fake_platform.h"
#include "window/control.h"
#include "window/dialog.h"

namespace {

// Pads with resize so that each field starts at a fixed column: for entry 7, "Entry 7" at 0,
// "555-1007" at 21 and the notes at 51. The notes are not padded here.
std::string FullDirectory() {
  core::DirectorySlots slots;
  for (int i = 1; i <= core::kMaxEntries; ++i) {
    std::string r = "Entry " + std::to_string(i);
    r.resize(21, ' ');
    r += "555-" + std::to_string(1000 + i);
    r.resize(51, ' ');
    r += "notes for entry " + std::to_string(i);
    slots[i] = core::EntryFromRecord(r, core::NewEntryId());
  }
  return core::FormatDirectory(slots, core::kMaxEntries);
}

}  // namespace

int main() {
  bench::ScratchDirectory scratch;
  if (!scratch.ok()) return 1;

  // The fake must be current before SetUpWindows, since the window calls that follow draw through
  // the current platform.
  platform::FakePlatform fake;
  platform::SetCurrent(&fake);
  app::SetUpWindows();
  app::RemoveOpeningScreen();
  core::AllocateDirectory();

  const std::string bytes = FullDirectory();
  core::DirectorySlots slots;
  // Parsing also fills slots for the format timing on the next line, so the two cannot change
  // places.
  double parse_us = bench::MedianMicros(200, [&] { core::ParseDirectory(bytes, slots); });
  double format_us = bench::MedianMicros(200, [&] { core::FormatDirectory(slots, core::kMaxEntries); });

  {
    // The file has to be closed before LoadDirectory reads it, or the end of the bytes could still
    // be in the stream's buffer.
    std::FILE* f = std::fopen("PHONELIS", "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  double load_us = bench::MedianMicros(50, [] { core::LoadDirectory(); });
  // Saving and drawing below work on the directory just loaded, so a short load ends the run
  // instead of giving figures for fewer entries.
  if (core::State.EntryCount != core::kMaxEntries) return 1;
  double save_us = bench::MedianMicros(20, [] { app::SaveDirectory(); });

  app::DrawMainScreen();
  int entry = 0;
  double page_us = bench::MedianMicros(1000, [&] {
    // Moves to another entry on each run and wraps within 1 to kMaxEntries: with 1000 entries, 0
    // gives 1, 999 gives 1000 and 1000 gives 1 again.
    core::State.CurrentEntry = entry++ % core::kMaxEntries + 1;
    app::ShowPage();
  });

  std::printf("PHONELIS, 1000 entries (%zu bytes), median:\n", bytes.size());
  std::printf("  parse the bytes     %9.1f us\n", parse_us);
  std::printf("  format the bytes    %9.1f us\n", format_us);
  std::printf("  LoadDirectory       %9.1f us\n", load_us);
  std::printf("  SaveDirectory       %9.1f us  (written beside, flushed, renamed)\n", save_us);
  std::printf("  ShowPage            %9.1f us  (14 rows drawn and the screen composed)\n", page_us);

  // Drops the pointer to fake before that local object is destroyed.
  platform::SetCurrent(nullptr);
  return 0;
}
