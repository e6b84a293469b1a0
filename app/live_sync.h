// Keeping PHONELIS and the folder of vCards named by RINGLORE_VDIR in step
// while the screen runs: at start-up, with every save, and when another
// program (vdirsyncer from a timer, khard) changes the folder. The sync
// itself is the one `rlore --sync` runs (contacts/vdir_sync.h).
#pragma once

#include <string>

namespace app {

// Takes the folder (its lock for the whole run) and brings what changed on
// either side since the last sync into the other, before the main screen
// is drawn. An empty folder name leaves the live sync off.
void StartLiveSync(const std::string& folder);

// After a save of the directory from the screen: the cards are written by
// the time this returns.
void SyncAfterSave();

// The main screen's key: its wait also takes the folder's changes, and a
// burst of them (vdirsyncer writing many cards) is one sync, after which
// the page is drawn again with the highlight on the same entry. Other
// screens do not ask for the folder's changes, so a change that comes
// while a line is edited or a dialog is open waits for the main screen.
std::string NextMainScreenKey(const std::string& helpTopic);

// Lets go of the folder (tests; the end of the run).
void StopLiveSync();

}  // namespace app
