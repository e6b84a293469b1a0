#include "contacts/directory_merge.h"

namespace contacts {
namespace {

std::string Stored(const std::string& slot) {
  std::string s = slot.substr(0, core::kStoredLength);
  s.resize(core::kStoredLength, ' ');
  return s;
}

}  // namespace

DirectoryMerge StartMerge(const core::DirectorySlots& slots, int count) {
  DirectoryMerge merge;
  if (count == 1 && Stored(slots[1]) == std::string(core::kStoredLength, ' ')) {
    merge.blank_directory = true;
    return merge;
  }
  for (int i = 1; i <= count; ++i) merge.records.push_back(Stored(slots[i]));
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
  if (!Fits(merge) || (merge.blank_directory && merge.records.empty())) return;
  count = static_cast<int>(merge.records.size());
  for (int i = 1; i <= count; ++i) slots[i] = merge.records[i - 1] + "\r";
}

}  // namespace contacts
