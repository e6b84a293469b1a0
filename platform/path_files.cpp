// Files named by a path as the user wrote it, and the standard streams: what
// the command-line operations read contacts from and write them to.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/platform.h"
#include "platform/write_all.h"

namespace platform {
namespace {

// Reads fd to its end, refusing more than kMaxPathFileBytes.
bool ReadAll(int fd, std::string& bytes) {
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (bytes.size() + static_cast<size_t>(n) > kMaxPathFileBytes) return false;
    bytes.append(buf, static_cast<size_t>(n));
  }
}

}  // namespace

ReadResult ReadPathFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return errno == ENOENT ? ReadResult::kMissing : ReadResult::kError;
  // A regular file, or a stream read to its end as standard input is (a
  // FIFO, a pipe such as <(iconv ...), a terminal or another character
  // device); a directory or a block device is not a file to import.
  // Opening without blocking keeps a FIFO from hanging the test itself; a
  // FIFO is then opened again to wait for its writer, as cat does, since
  // one without a writer yet reads as empty.
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && (S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode));
  if (ok && S_ISFIFO(st.st_mode)) {
    ::close(fd);
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    ok = fd >= 0;
  } else if (ok) {
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  }
  ok = ok && ReadAll(fd, bytes);
  if (fd >= 0) ::close(fd);
  if (!ok) bytes.clear();
  return ok ? ReadResult::kOk : ReadResult::kError;
}

bool ReadStandardInput(std::string& bytes) {
  bytes.clear();
  return ReadAll(STDIN_FILENO, bytes);
}

bool WriteStandardOutput(const std::string& bytes) { return WriteAll(STDOUT_FILENO, bytes); }

}  // namespace platform
