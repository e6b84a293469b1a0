/*
 * Detaches this process's mounts from the machine's before covering the folder, so the new mount
 * does not spread.
 */
#include "tests/support/lock_folder.h"

#include <sched.h>
#include <sys/mount.h>

namespace testing_support {

bool OwnLockFolder() {
  return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         ::mount("tmpfs", "/var/lock", "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") == 0;
}

}  // namespace testing_support
