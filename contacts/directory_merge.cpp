/*
 * Merges records into a directory through a working copy and leaves the slots untouched until
 * FinishMerge. StartMerge comes first, then BeginFile ahead of each file's MergeRecord calls,
 * because duplicates are looked up in the set BeginFile fills. Records count from 0 and slots from
 * 1, so slot i takes records[i - 1].
 */
#include "contacts/directory_merge.h"

namespace contacts {

DirectoryMerge StartMerge(const core::DirectorySlots& slots, int count) {
  DirectoryMerge merge;
  if (count == 1 && slots[1] == core::Entry()) {
    merge.blank_directory = true;
    // entries_before stays 0 here, so the first record added takes slot 1 over the blank entry.
    return merge;
  }
  for (int i = 1; i <= count; ++i) merge.records.push_back(core::EntryRecord(slots[i]));
  merge.entries_before = count;
  return merge;
}

void BeginFile(DirectoryMerge& merge) {
  merge.before_file.clear();
  merge.before_file.insert(merge.records.begin(), merge.records.end());
}

bool MergeRecord(DirectoryMerge& merge, const std::string& record) {
  if (merge.before_file.contains(record)) return false;
  merge.records.push_back(record);
  return true;
}

int EntriesAdded(const DirectoryMerge& merge) { return static_cast<int>(merge.records.size()) - merge.entries_before; }

int RoomBefore(const DirectoryMerge& merge) { return core::kMaxEntries - merge.entries_before; }

bool Fits(const DirectoryMerge& merge) { return merge.records.size() <= static_cast<size_t>(core::kMaxEntries); }

void FinishMerge(const DirectoryMerge& merge, core::DirectorySlots& slots, int& count) {
  // Returning here leaves count unchanged along with the slots.
  if (!Fits(merge) || (merge.blank_directory && merge.records.empty())) return;
  // The entries there before stay as they were, identities and all; the
  // added ones come in as new entries.
  const int kept = merge.blank_directory ? 0 : merge.entries_before;
  count = static_cast<int>(merge.records.size());
  for (int i = kept + 1; i <= count; ++i) slots[i] = core::EntryFromRecord(merge.records[i - 1], core::NewEntryId());
}

}  // namespace contacts
