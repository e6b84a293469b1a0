#include "platform/linux/directory_lock.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/folder_of.h"
#include "platform/platform.h"

namespace platform {
namespace {

constexpr const char* kFolderLock = "PHONELIS.LCK";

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

// What stands at the name when it is not a regular file.
std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  return "a device";
}

// Opens the lock file without following a link planted at its name and
// without blocking on a FIFO; one made by another user may be read-only
// for this one, which is enough to lock it. -1 with errno set when it
// cannot be opened; a name that is not a regular file fails with EINVAL.
int OpenLockFile(const std::string& path) {
  const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0644);
  if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(path.c_str(), O_RDONLY | flags);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

// Why the lock file at path cannot serve, for the user; "" when the run
// may go on without it: nothing is there and nothing can be made in its
// folder, so no save can happen there either.
std::string Refusal(const std::string& path, const std::string& shown, int error) {
  struct stat st {};
  bool present = ::lstat(path.c_str(), &st) == 0;
  if (!present && ::access(FolderOf(path).c_str(), W_OK) != 0) return "";
  if (present && !S_ISREG(st.st_mode)) return shown + " is " + KindOf(st.st_mode) + ", not a lock file: remove it";
  if ((error == EACCES || error == EPERM) && st.st_uid != ::geteuid())
    return shown + " cannot be opened: permission denied (it belongs to another user): remove it";
  if (error == EACCES || error == EPERM) return shown + " cannot be opened: permission denied";
  return shown + " cannot be opened: " + std::strerror(error);
}

}  // namespace

std::vector<std::string> DirectoryLockPaths() {
  const std::string name = ResolveDosName("PHONELIS");
  std::vector<std::string> paths;
  char real[PATH_MAX];
  paths.push_back(::realpath(".", real) != nullptr ? std::string(real) + "/" + kFolderLock : kFolderLock);
  // A link to a regular file elsewhere: the file's own lock too. A link to
  // anything else (a device, a FIFO) is a damaged file, locked in this
  // folder only.
  // The file there is that folder's PHONELIS when its name says so, in any
  // case: then the lock is the one a run in that folder takes.
  struct stat st {};
  if (::lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ::realpath(name.c_str(), real) != nullptr &&
      ::stat(real, &st) == 0 && S_ISREG(st.st_mode)) {
    std::string target = real;
    std::string base = target.substr(target.rfind('/') + 1);
    if (::strcasecmp(base.c_str(), "PHONELIS") == 0) base = "PHONELIS";
    std::string beside = FolderOf(target) + "/" + base + ".LCK";
    if (beside != paths.front()) paths.push_back(beside);
  }
  return paths;
}

std::string LockDirectory() {
  if (!lock_fds.empty()) return "";
  std::vector<int> taken;
  auto refuse = [&taken](const std::string& message) {
    for (int held : taken) ::close(held);
    return message;
  };
  const std::vector<std::string> paths = DirectoryLockPaths();
  for (size_t i = 0; i < paths.size(); ++i) {
    const std::string shown = i == 0 ? kFolderLock : paths[i];
    int fd = OpenLockFile(paths[i]);
    if (fd < 0) {
      std::string why = Refusal(paths[i], shown, errno);
      if (why.empty()) continue;
      return refuse(why);
    }
    int locked;
    while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (locked != 0) {
      // A file system without locks (ENOLCK) leaves the run unprotected.
      std::string message =
          errno == EWOULDBLOCK ? "PHONELIS is in use by another Ringlore (process " + HolderOf(fd) + ")" : "";
      ::close(fd);
      if (message.empty()) continue;
      return refuse(message);
    }
    std::string pid = std::to_string(::getpid()) + "\n";
    // A read-only lock file keeps the old number, and on a full disk the
    // number may not fit: the lock is what counts.
    if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
    }
    taken.push_back(fd);
  }
  lock_fds = taken;
  RemoveSaveLeftovers("PHONELIS");
  RemoveSaveLeftovers("CONFDAT.DAT");
  return "";
}

void ReleaseDirectoryLock() {
  for (int fd : lock_fds) ::close(fd);
  lock_fds.clear();
}

}  // namespace platform
