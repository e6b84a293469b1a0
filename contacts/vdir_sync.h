// Keeping the directory and a folder of vCards in step, both ways: the
// sync that `rlore --sync` runs once, and that the screen program runs at
// start-up, after each save and when the folder changes. The merge is
// contacts/sync_merge.h; this reads the folder and the state, writes the
// cards, has the caller save the directory, and then keeps the state.
//
// The order makes a crash at any point harmless: cards first (each through
// a temporary file renamed over it), then PHONELIS, then the state. A sync
// after a crash finds the cards and entries already written equal, and
// ties them together instead of doubling them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "contacts/sync_merge.h"
#include "core/directory.h"
#include "platform/vdir.h"

namespace contacts {

struct SyncOutcome {
  // "" when the sync was done; else one line, naming the file or the
  // folder, that says why the directory was not changed (it could not be
  // saved, the folder is empty though cards were there at the last sync).
  std::string error;
  SyncCounts counts;  // what was done
  // One line each: cards left alone (named by their path), numbers that
  // did not fit, a state that was damaged.
  std::vector<std::string> messages;
  bool directory_changed = false;
  // For each record afterwards, the entry of the state it is (-1: none):
  // what the screen program gives back as SyncInput::previous next time.
  std::vector<int> state_entries;
};

// Saves the directory's records; false when it could not.
using SaveRecords = std::function<bool(const std::vector<std::string>& records)>;

class VdirSync {
 public:
  // Opens the folder, creating it when missing, and takes its lock for as
  // long as this object lives. "" when done, else why not.
  std::string Open(const std::string& folder);
  const std::string& Folder() const { return folder_; }

  // One sync of the records (89 characters each, in the directory's
  // order) with the folder. previous: see SyncInput (may be empty). save
  // is called only when the records changed, after the cards were
  // written; then the state beside PHONELIS is written. On return the
  // records are the directory's, also when the save failed.
  SyncOutcome Run(std::vector<std::string>& records, const std::vector<int>& previous, const SaveRecords& save);

 private:
  std::string InFolder(const std::string& name) const;  // a card's file as the user names it

  platform::VdirFolder vdir_;
  std::string folder_;  // as the user named it
};

// The directory's records as the sync takes them, and back.
std::vector<std::string> DirectoryRecords(const core::DirectorySlots& slots, int count);
void PutDirectoryRecords(const std::vector<std::string>& records, core::DirectorySlots& slots, int& count);

// For each of the records, the UID of its card at the last sync (read from
// the state beside PHONELIS), "" for an entry without one.
std::vector<std::string> CardUids(const std::vector<std::string>& records);

// "1 entry added, 0 changed, 2 removed; 3 cards written, 0 removed; 0
// conflicts kept".
std::string SyncSummary(const SyncCounts& counts);

}  // namespace contacts
