// The claims other programs lay on a serial device, which the system does
// not enforce on root: the UUCP lock file terminal programs leave in
// /var/lock (LCK.. and the device's real name), a lock on the device
// (flock), and the terminal's exclusive mode. A port claimed by another
// program is left alone: not one byte, no change of its settings.
#pragma once

#include <string>

namespace platform {

// The UUCP lock file of the device, its symlinks resolved ("" when none).
std::string UucpLockFile(const std::string& path);
// The process id a lock file holds (as text, or as a binary int from old
// programs); 0 when it has none.
long UucpLockPid(const std::string& file);
// True when the process exists (also one this program may not signal).
bool ProcessAlive(long pid);
// The other, live process whose UUCP lock file claims the device; 0 when
// none does.
long UucpLockHolder(const std::string& path);
// True when the open terminal fd is in exclusive mode.
bool InExclusiveMode(int fd);

}  // namespace platform
