// Files named by a path as the user wrote it, and the standard streams: what
// the command-line operations read contacts from and write them to.
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "platform/file_error.h"
#include "platform/folder_of.h"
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

bool WriteStandardOutput(const std::string& bytes, std::string* why) {
  if (WriteAll(STDOUT_FILENO, bytes)) return true;
  if (why != nullptr) *why = FileErrorText(errno);
  return false;
}

std::string WhyUnreadable(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return FileErrorText(errno);
  if (S_ISDIR(st.st_mode)) return "it is a directory";
  if (!S_ISREG(st.st_mode)) return "it is not a regular file";
  if (static_cast<size_t>(st.st_size) > kMaxPathFileBytes)
    return "too large (over " + std::to_string(kMaxPathFileBytes >> 20) + " MB)";
  if (::access(path.c_str(), R_OK) != 0) return FileErrorText(errno);
  return "it could not be read whole";
}

namespace {

// The descriptor a name stands for: /dev/stdin, /dev/stdout, /dev/stderr,
// or N in /dev/fd/N, /proc/self/fd/N, /proc/thread-self/fd/N and
// /proc/PID/fd/N of this process; -1 for any other name.
int DescriptorOfName(const std::string& path) {
  if (path == "/dev/stdin") return 0;
  if (path == "/dev/stdout") return 1;
  if (path == "/dev/stderr") return 2;
  const std::string own = "/proc/" + std::to_string(::getpid()) + "/fd/";
  for (const std::string& folder :
       {std::string("/dev/fd/"), std::string("/proc/self/fd/"), std::string("/proc/thread-self/fd/"), own}) {
    if (!path.starts_with(folder) || path.size() == folder.size() || path.size() > folder.size() + 9) continue;
    std::string_view digits = std::string_view(path).substr(folder.size());
    if (digits.find_first_not_of("0123456789") != std::string_view::npos) continue;
    return std::stoi(std::string(digits));
  }
  return -1;
}

// The descriptor the path names, directly, through the folder it is in
// (/dev/fd is a link to /proc/self/fd) or through the links it is; -1 when
// it names none.
int NamedDescriptor(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    if (int fd = DescriptorOfName(path); fd >= 0) return fd;
    char real[PATH_MAX];
    if (::realpath(FolderOf(path).c_str(), real) != nullptr) {
      std::string in_real = std::string(real) + "/" + path.substr(path.rfind('/') + 1);
      if (int fd = DescriptorOfName(in_real); fd >= 0) return fd;
    }
    char target[PATH_MAX];
    ssize_t n = ::readlink(path.c_str(), target, sizeof target - 1);
    if (n <= 0) return -1;
    std::string next(target, static_cast<size_t>(n));
    path = next[0] == '/' ? next : FolderOf(path) + "/" + next;
  }
  return -1;
}

// Writes into what is opened at path (a FIFO, a character device); a
// reader that goes away is an error, not the end of the program.
bool WriteInto(const std::string& path, const std::string& bytes, std::string& why) {
  int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    why = FileErrorText(errno);
    return false;
  }
  struct sigaction ignore {
  }, before{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &before);
  bool ok = WriteAll(fd, bytes);
  int error = errno;
  ::sigaction(SIGPIPE, &before, nullptr);
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok) why = FileErrorText(error);
  return ok;
}

}  // namespace

bool WriteOutputFile(const std::string& path, const std::string& bytes, std::string& why, bool& to_standard_output) {
  to_standard_output = false;
  if (int fd = NamedDescriptor(path); fd >= 0) {
    if (::fcntl(fd, F_GETFL) < 0) {
      why = "descriptor " + std::to_string(fd) + " is not open";
      return false;
    }
    to_standard_output = fd == STDOUT_FILENO;
    if (WriteAll(fd, bytes)) return true;
    why = errno == EBADF ? "descriptor " + std::to_string(fd) + " is not open for writing" : FileErrorText(errno);
    return false;
  }
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      why = "it is a directory";
      return false;
    }
    if (S_ISBLK(st.st_mode)) {
      why = "it is a block device, not a file to write";
      return false;
    }
    if (S_ISSOCK(st.st_mode)) {
      why = "it is a socket, not a file to write";
      return false;
    }
    if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)) return WriteInto(path, bytes, why);
  }
  return SavePathFile(path, bytes, &why);
}

}  // namespace platform
