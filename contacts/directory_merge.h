// New records merged into the directory: a record equal to one already
// there is a duplicate and left out, a directory that holds only the one
// blank entry of a new PHONELIS counts as empty, and nothing may take the
// directory past 1000 entries.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "core/directory.h"

namespace contacts {

// The directory while files are merged into it, one after the other, a
// record at a time.
struct DirectoryMerge {
  std::vector<std::string> records;  // the 89 stored characters of each entry
  int entries_before = 0;            // entries that count, before the merge
  bool blank_directory = false;      // only the single blank entry of a new PHONELIS
  // The records as they stood before the file being merged.
  std::unordered_set<std::string> before_file;
};

DirectoryMerge StartMerge(const core::DirectorySlots& slots, int count);

// Records of the next file are compared with the directory as it stands
// now (so a file that repeats an entry keeps both, and importing a file
// again adds nothing).
void BeginFile(DirectoryMerge& merge);

// Adds the record unless it equals one from before the file; true when
// added.
bool MergeRecord(DirectoryMerge& merge, const std::string& record);

// The entries added so far.
int EntriesAdded(const DirectoryMerge& merge);

// How many more entries the directory had room for before the merge.
int RoomBefore(const DirectoryMerge& merge);
bool Fits(const DirectoryMerge& merge);

// Writes the merged directory into the slots; one that does not fit is
// not written. With nothing added, a blank directory keeps its blank
// entry.
void FinishMerge(const DirectoryMerge& merge, core::DirectorySlots& slots, int& count);

}  // namespace contacts
