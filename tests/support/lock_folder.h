// Lock files of a test's own: /var/lock with a tmpfs over it, in a mount
// namespace of this process (before it starts a thread), so that nothing
// of it shows outside and the machine's lock files are not seen.
#pragma once

namespace testing_support {

// False when this process may not have a mount namespace of its own.
bool OwnLockFolder();

}  // namespace testing_support
