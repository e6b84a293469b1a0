// Sort and find on a full directory: how long the work itself takes, with
// no screen or file in the way. Both run at a key press, so each must stay
// far below one frame (16 ms); the aim is well under a millisecond.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "app/sort.h"
#include "bench/median.h"
#include "core/directory.h"
#include "core/directory_search.h"

namespace {

// A record of random printable characters in all three fields.
core::Entry RandomRecord(std::mt19937& rng) {
  std::string r(89, ' ');
  for (int i = 0; i < 89; ++i) r[i] = static_cast<char>(' ' + 1 + rng() % 94);
  return core::EntryFromRecord(r, core::NewEntryId());
}

}  // namespace

int main() {
  constexpr int kRuns = 200;
  std::mt19937 rng(1);

  // Sort: a fresh set of 1000 random records every run.
  std::vector<core::DirectorySlots> inputs(kRuns);
  for (auto& slots : inputs)
    for (int i = 1; i <= core::kMaxEntries; ++i) slots[i] = RandomRecord(rng);
  double sort_us = bench::MedianMicros(kRuns, [&](int i) { app::ShellSortEntries(inputs[i], core::kMaxEntries); });
  for (auto& slots : inputs)
    if (!app::EntriesInOrder(slots, core::kMaxEntries)) return 1;

  // Find: 1000 records of small letters, only the last one holds the text.
  core::DirectorySlots slots;
  for (int i = 1; i <= core::kMaxEntries; ++i) {
    std::string r(89, ' ');
    for (int k = 0; k < 89; ++k) r[k] = static_cast<char>('a' + rng() % 26);
    slots[i] = core::EntryFromRecord(r, core::NewEntryId());
  }
  const std::string text = "Find Me 42!";
  slots[core::kMaxEntries].notes.replace(60 - core::kNameLength - core::kNumberLength, 11, "fInD mE 42!");
  int found = 0;
  double find_us = bench::MedianMicros(kRuns, [&](int) { found = core::FindMatch(slots, core::kMaxEntries, text, 1); });
  if (found != core::kMaxEntries) return 1;

  std::printf("sort 1000 random entries:              %8.1f us (median of %d)\n", sort_us, kRuns);
  std::printf("find a text only the last of 1000 has: %8.1f us (median of %d)\n", find_us, kRuns);
  return 0;
}
