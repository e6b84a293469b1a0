// Files in the current directory under their DOS names. DOS names are
// case-blind, so an existing file is found whatever the case of its name and
// a new one gets the capitalised name. Saves go to a new file beside the old
// one, are flushed to disk and then renamed over it, so a failure at any
// point leaves the old file whole.
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <utility>

#include "build_config.h"
#include "platform/platform.h"

namespace platform {
namespace {

std::string Capitalised(const std::string& name) {
  std::string out = name;
  for (auto& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

// The name of the existing file matching dos_name, or the capitalised name.
std::string ResolveName(const std::string& dos_name) {
  std::string exact = Capitalised(dos_name);
  struct stat st{};
  if (::stat(exact.c_str(), &st) == 0) return exact;
  if (DIR* dir = ::opendir(".")) {
    std::string found;
    while (dirent* entry = ::readdir(dir)) {
      if (::strcasecmp(entry->d_name, dos_name.c_str()) == 0) {
        found = entry->d_name;
        break;
      }
    }
    ::closedir(dir);
    if (!found.empty()) return found;
  }
  return exact;
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// A write that fails part-way (a full disk) leaves the file as it was
// before that write: the bytes that got in are cut off again, and a file
// that this open created goes away. A call log thus never keeps half a line
// or half a header.
class PosixAppendFile final : public AppendFile {
 public:
  PosixAppendFile(int fd, std::string path, bool created) : fd_(fd), path_(std::move(path)), created_(created) {}
  ~PosixAppendFile() override { Close(); }
  bool Write(const std::string& bytes) override {
    if (fd_ < 0) return false;
    off_t before = ::lseek(fd_, 0, SEEK_END);
    if (WriteAll(fd_, bytes)) {
      if (!bytes.empty()) created_ = false;
      return true;
    }
    [[maybe_unused]] int cut = before >= 0 ? ::ftruncate(fd_, before) : 0;
    if (created_) ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
    return false;
  }
  bool Close() override {
    if (fd_ < 0) return true;
    bool ok = ::fsync(fd_) == 0 || errno == EINVAL;
    ok = ::close(fd_) == 0 && ok;
    fd_ = -1;
    return ok;
  }

 private:
  int fd_;
  std::string path_;
  bool created_;  // made by this open and nothing written to it yet
};

std::string ExecutableDir() {
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "";
  std::string path(buf, static_cast<size_t>(n));
  auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

ReadResult ReadDosFile(const std::string& dos_name, std::string& bytes) {
  bytes.clear();
  int fd = ::open(ResolveName(dos_name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? ReadResult::kMissing : ReadResult::kError;
  char buf[65536];
  ReadResult result = ReadResult::kOk;
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) result = ReadResult::kError;
    if (n <= 0) break;
    bytes.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return result;
}

#ifdef RINGLORE_SAVE_IN_PLACE
namespace {

// Built only into a test program: the DOS program's save, which empties the
// file and writes it a line at a time, so that the crash test can show that
// it finds the damage a crash leaves then.
bool SaveInPlace(const std::string& target, const std::string& bytes) {
  int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = true;
  for (size_t at = 0; ok && at < bytes.size();) {
    size_t end = std::min(bytes.find('\n', at), bytes.size() - 1) + 1;
    ok = WriteAll(fd, bytes.substr(at, end - at));
    at = end;
  }
  return ::close(fd) == 0 && ok;
}

}  // namespace
#endif

bool SaveDosFile(const std::string& dos_name, const std::string& bytes) {
  return SavePathFile(ResolveName(dos_name), bytes);
}

bool SavePathFile(const std::string& target, const std::string& bytes) {
#ifdef RINGLORE_SAVE_IN_PLACE
  return SaveInPlace(target, bytes);
#endif
  std::string temp = target + ".new";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable.
  int dir = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

ReadResult Platform::ReadFile(const std::string& dos_name, std::string& bytes) { return ReadDosFile(dos_name, bytes); }

bool Platform::SaveFile(const std::string& dos_name, const std::string& bytes) { return SaveDosFile(dos_name, bytes); }

bool Platform::FileExists(const std::string& dos_name) {
  struct stat st{};
  return ::stat(ResolveName(dos_name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::unique_ptr<AppendFile> Platform::OpenAppend(const std::string& dos_name) {
  std::string path = ResolveName(dos_name);
  bool created = false;
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0666);
    created = fd >= 0;
  }
  if (fd < 0) return nullptr;
  return std::make_unique<PosixAppendFile>(fd, path, created);
}

std::string Platform::FindDataFile(const std::string& dos_name) {
  if (FileExists(dos_name)) {
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd) != nullptr) return std::string(cwd) + "/" + ResolveName(dos_name);
  }
  std::string exe_dir = ExecutableDir();
  if (exe_dir.empty()) return "";
  // Beside the program in the build tree, or in the installed data directory.
  for (const std::string& dir : {exe_dir, exe_dir + "/" + build_config::kDataFromBin}) {
    std::string path = dir + "/" + dos_name;
    struct stat st{};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return path;
  }
  return "";
}

}  // namespace platform
