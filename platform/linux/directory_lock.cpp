#include "platform/linux/directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform {
namespace {

std::vector<int> lock_fds;

// The process id the holder wrote; it writes it just after taking the
// lock, so a moment is allowed for it to appear.
std::string HolderOf(int fd) {
  for (int attempt = 0; attempt < 20; ++attempt) {
    char buf[32];
    ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    std::string text = n > 0 ? std::string(buf, static_cast<size_t>(n)) : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos) return text;
    ::usleep(50 * 1000);
  }
  return "?";
}

// Opens the lock file without following a link planted at its name and
// without blocking on a FIFO; one made by another user may be read-only
// for this one, which is enough to lock it.
int OpenLockFile(const std::string& path) {
  const int flags = O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = ::open(path.c_str(), O_RDWR | flags, 0644);
  if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_RDONLY | (flags & ~O_CREAT));
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::vector<std::string> DirectoryLockPaths() {
  const std::string name = ResolveDosName("PHONELIS");
  std::vector<std::string> paths;
  char real[PATH_MAX];
  paths.push_back(::realpath(".", real) != nullptr ? std::string(real) + "/" + name + ".LCK" : name + ".LCK");
  // A link to a regular file elsewhere: the file's own lock too. A link to
  // anything else (a device, a FIFO) is a damaged file, locked in this
  // folder only.
  struct stat st {};
  if (::realpath(name.c_str(), real) != nullptr && ::stat(real, &st) == 0 && S_ISREG(st.st_mode)) {
    std::string beside = std::string(real) + ".LCK";
    if (beside != paths.front()) paths.push_back(beside);
  }
  return paths;
}

std::string LockDirectory() {
  if (!lock_fds.empty()) return "";
  std::vector<int> taken;
  for (const std::string& path : DirectoryLockPaths()) {
    int fd = OpenLockFile(path);
    if (fd < 0) continue;
    int locked;
    while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (locked != 0) {
      std::string message =
          errno == EWOULDBLOCK ? "PHONELIS is in use by another Ringlore (process " + HolderOf(fd) + ")" : "";
      ::close(fd);
      if (message.empty()) continue;
      for (int held : taken) ::close(held);
      return message;
    }
    std::string pid = std::to_string(::getpid()) + "\n";
    // A read-only lock file keeps the old number: the lock is what counts.
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
    }
    taken.push_back(fd);
  }
  lock_fds = taken;
  return "";
}

void ReleaseDirectoryLock() {
  for (int fd : lock_fds) ::close(fd);
  lock_fds.clear();
}

}  // namespace platform
