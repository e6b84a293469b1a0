// One Ringlore per directory. Two runs on one PHONELIS would each save
// their own entries in memory, and the last save would silently win; so a
// run holds an exclusive lock for as long as it lives, on PHONELIS.LCK in
// its folder and, when PHONELIS is a link to a regular file elsewhere, also
// on a lock file beside that file, and writes its process id into them. Two
// folders whose PHONELIS links to one file share that second lock; a
// folder's own lock stays right when a damaged link is set aside and a
// plain PHONELIS takes its place. The folder's lock is PHONELIS.LCK
// whatever the case of the directory file's name, so that two runs never
// take two locks of one folder.
// The lock is never taken on PHONELIS itself: a save renames a new file
// over it, and it may not exist yet. The kernel drops the lock when the
// process ends in any way, a crash included.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The lock files of the current directory's PHONELIS: PHONELIS.LCK in this
// folder, then NAME.LCK beside the regular file a link leads to.
std::vector<std::string> DirectoryLockPaths();

// Takes the lock for the rest of the process (or until
// ReleaseDirectoryLock), then removes what saves killed part-way left
// beside PHONELIS and CONFDAT.DAT. Returns "" when it is held, and also
// when it cannot be had for a reason that leaves nothing to protect: a
// folder where nothing can be written (so nothing can be saved either), a
// file system without locks. Otherwise the one line for the user: "PHONELIS
// is in use by another Ringlore (process N)", or what stands at the lock
// file's name and why it cannot serve ("PHONELIS.LCK is a directory, not a
// lock file: remove it"). Every operation that writes PHONELIS calls it
// before touching the file.
std::string LockDirectory();

// Gives the lock back (for tests; a run keeps it until it ends).
void ReleaseDirectoryLock();

}  // namespace platform
