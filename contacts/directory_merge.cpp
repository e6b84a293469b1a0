#include "contacts/directory_merge.h"

#include <string_view>
#include <unordered_set>

namespace contacts {

DirectoryMerge StartMerge(const core::DirectorySlots& slots, int count) {
  DirectoryMerge merge;
  if (count == 1 && slots[1] == core::Entry()) {
    merge.blank_directory = true;
    return merge;
  }
  for (int i = 1; i <= count; ++i) merge.records.push_back(core::EntryRecord(slots[i]));
  merge.entries_before = count;
  return merge;
}

FileMerge MergeRecords(DirectoryMerge& merge, const std::vector<std::string>& records) {
  // Views into merge.records, which grows only once they are gone.
  std::unordered_set<std::string_view> before(merge.records.begin(), merge.records.end());
  std::vector<std::string> added;
  FileMerge result;
  for (const std::string& r : records) {
    if (before.contains(r)) {
      ++result.duplicates;
    } else {
      added.push_back(r);
      ++result.added;
    }
  }
  before.clear();
  merge.records.insert(merge.records.end(), added.begin(), added.end());
  return result;
}

int RoomBefore(const DirectoryMerge& merge) { return core::kMaxEntries - merge.entries_before; }

bool Fits(const DirectoryMerge& merge) { return merge.records.size() <= static_cast<size_t>(core::kMaxEntries); }

void FinishMerge(const DirectoryMerge& merge, core::DirectorySlots& slots, int& count) {
  if (!Fits(merge) || (merge.blank_directory && merge.records.empty())) return;
  // The entries there before stay as they were, identities and all; the
  // added ones come in as new entries.
  const int kept = merge.blank_directory ? 0 : merge.entries_before;
  count = static_cast<int>(merge.records.size());
  for (int i = kept + 1; i <= count; ++i) slots[i] = core::EntryFromRecord(merge.records[i - 1], core::NewEntryId());
}

}  // namespace contacts
