// rlore --sync [DIR]: one sync of PHONELIS in the current directory with a
// folder of vCards, without the screen, for scripts and timers
// (`vdirsyncer sync && rlore --sync`).
#pragma once

#include <string>

#include "app/contacts_command.h"

namespace app {

// folder: DIR, else RINGLORE_VDIR as the caller found it ("" for neither:
// a wrong command line). One summary line on standard output, lines on
// standard error for what was left alone, exit code 0; with PHONELIS or
// the folder unusable one line on standard error, exit code 1, and nothing
// changed. PHONELIS and the folder are created when missing. The caller
// holds the directory's one-run lock.
CommandResult SyncFolder(const std::string& folder);

}  // namespace app
