/*
 * Runs one sync between PHONELIS and a vCard folder and turns the outcome into text and an exit
 * code. PHONELIS is loaded and checked for writing, and the folder opened, before PHONELIS is
 * written; each failure on the way returns at once.
 */
#include "app/sync_command.h"

#include "contacts/vdir_sync.h"
#include "platform/platform.h"

namespace app {

CommandResult SyncFolder(const std::string& folder) {
  if (folder.empty()) return FailedCommand("--sync needs a folder: give DIR or set RINGLORE_VDIR", 2);
  core::DirectorySlots slots;
  int count = 0;
  bool missing = false;
  if (std::string why = LoadDirectoryFile(slots, count, missing); !why.empty())
    return FailedCommand(why + "; nothing was synced");
  if (!platform::DosFileSavable(kDirectoryFile))
    return FailedCommand("PHONELIS: cannot be written; nothing was synced");
  contacts::VdirSync sync;
  if (std::string why = sync.Open(folder); !why.empty())
    return FailedCommand(folder + ": " + why + "; nothing was synced");

  std::vector<std::string> records = contacts::DirectoryRecords(slots, count);
  // The sync passes its records to this callback, which lays them out in fresh slots, so the
  // loaded ones stay as they were.
  auto save = [](const std::vector<std::string>& now) {
    core::DirectorySlots out;
    int n = 0;
    contacts::PutDirectoryRecords(now, out, n);
    return SaveDirectoryFile(out, n);
  };
  // Creating the file first means a failure here ends the run before the sync starts.
  if (missing && !save(records)) return FailedCommand("PHONELIS: cannot be created; nothing was synced");
  contacts::SyncOutcome outcome = sync.Run(records, {}, save);
  CommandResult result;
  for (const std::string& m : outcome.messages) result.err += "rlore: " + m + "\n";
  if (!outcome.error.empty()) {
    result.exit_code = 1;
    result.err += "rlore: " + outcome.error + "\n";
    return result;
  }
  result.out = folder + ": " + contacts::SyncSummary(outcome.counts) + "\n";
  return result;
}

}  // namespace app
