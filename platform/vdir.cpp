// The folder of vCards on Linux: every operation goes through the folder's
// descriptor (openat and its kin), so the folder stays the one that was
// opened and locked whatever happens to the path meanwhile. The lock is an
// flock on that descriptor; the kernel drops it when the process ends in
// any way, a crash included.
#include "platform/vdir.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/random_letters.h"
#include "platform/write_all.h"

namespace platform {
namespace {

// What temporary files of ours are called: hidden, ending in .tmp, so that
// no program that reads the folder takes them for cards.
constexpr const char* kTemporaryEnd = ".rlore.tmp";
constexpr size_t kFlushedOneByOne = 16;

bool IsCardName(const std::string& name) { return name.size() > 4 && name.ends_with(".vcf") && name != ".vcf"; }

std::string TagOfStat(const struct stat& st) {
  return std::to_string(st.st_ino) + "-" + std::to_string(st.st_size) + "-" + std::to_string(st.st_mtim.tv_sec) + "." +
         std::to_string(st.st_mtim.tv_nsec) + "-" + std::to_string(st.st_ctim.tv_sec) + "." +
         std::to_string(st.st_ctim.tv_nsec);
}

// Creates path and the folders above it that are missing, each mode 0700
// (the cards are someone's contacts).
bool MakeFolders(const std::string& path) {
  for (size_t at = 1; at <= path.size(); ++at) {
    if (at < path.size() && path[at] != '/') continue;
    std::string part = path.substr(0, at);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

std::string TemporaryName(const std::string& name) {
  std::string temp = "." + name + ".";
  if (!AppendRandomLetters(temp, 8)) return "";
  return temp + kTemporaryEnd;
}

}  // namespace

VdirFolder::~VdirFolder() {
  if (fd_ >= 0) ::close(fd_);
}

std::string VdirFolder::Open(const std::string& path) {
  if (path.empty()) return "no folder given";
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno != ENOENT) return "cannot be reached";
    if (!MakeFolders(path)) return "cannot be created";
  } else if (!S_ISDIR(st.st_mode)) {
    return "is not a folder";
  }
  int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno == ENOTDIR ? "is not a folder" : "cannot be opened";
  if (::faccessat(fd, ".", W_OK | X_OK | R_OK, 0) != 0) {
    ::close(fd);
    return "cannot be written";
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    ::close(fd);
    return "is in use by another Ringlore";
  }
  char real[PATH_MAX];
  canonical_ = ::realpath(path.c_str(), real) != nullptr ? real : path;
  fd_ = fd;
  return "";
}

std::vector<CardFile> VdirFolder::ListCards() {
  std::vector<CardFile> cards;
  std::vector<std::string> leftovers;
  int dup = fd_ >= 0 ? ::dup(fd_) : -1;
  DIR* dir = dup >= 0 ? ::fdopendir(dup) : nullptr;
  if (dir == nullptr) {
    if (dup >= 0) ::close(dup);
    return cards;
  }
  ::rewinddir(dir);
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name.starts_with(".") && name.ends_with(kTemporaryEnd)) leftovers.push_back(name);
    if (!IsCardName(name)) continue;
    struct stat st {};
    if (::fstatat(fd_, name.c_str(), &st, 0) != 0 || !S_ISREG(st.st_mode)) continue;
    cards.push_back({name, TagOfStat(st)});
  }
  ::closedir(dir);
  // Temporary files that an earlier Ringlore left (a crash) go: no other
  // one writes here while this one holds the folder's lock.
  for (const std::string& name : leftovers) ::unlinkat(fd_, name.c_str(), 0);
  std::sort(cards.begin(), cards.end(), [](const CardFile& a, const CardFile& b) { return a.name < b.name; });
  return cards;
}

std::string VdirFolder::TagOf(const std::string& name) const {
  struct stat st {};
  return ::fstatat(fd_, name.c_str(), &st, 0) == 0 ? TagOfStat(st) : "";
}

ReadResult VdirFolder::ReadCard(const std::string& name, std::string& bytes, std::string& tag) const {
  bytes.clear();
  tag.clear();
  int fd = ::openat(fd_, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? ReadResult::kMissing : ReadResult::kError;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<size_t>(st.st_size) > kMaxCardBytes) {
    ::close(fd);
    return ReadResult::kError;
  }
  bytes.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  ReadResult result = ReadResult::kOk;
  while (got < bytes.size()) {
    ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) result = ReadResult::kError;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);
  tag = TagOfStat(st);
  ::close(fd);
  return result;
}

std::vector<CardWriteResult> VdirFolder::WriteCards(const std::vector<CardWrite>& cards,
                                                    std::vector<std::string>& tags) {
  std::vector<CardWriteResult> results(cards.size(), CardWriteResult::kFailed);
  std::vector<std::string> temps(cards.size());
  tags.assign(cards.size(), "");
  if (cards.empty()) return results;
  // A card renamed into place always has its bytes on the disk: a few are
  // flushed one by one, many (a first sync) with one flush of the file
  // system, which is much faster than a thousand.
  bool one_by_one = cards.size() <= kFlushedOneByOne;
  for (size_t i = 0; i < cards.size(); ++i) {
    // A changed card keeps its file's mode; a new one is for its owner
    // alone, as vdirsyncer makes them.
    mode_t mode = 0600;
    struct stat old {};
    if (::fstatat(fd_, cards[i].name.c_str(), &old, 0) == 0 && S_ISREG(old.st_mode)) mode = old.st_mode & 07777;
    std::string temp = TemporaryName(cards[i].name);
    int fd =
        temp.empty() ? -1 : ::openat(fd_, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) continue;
    ::fchmod(fd, mode);
    bool ok = WriteAll(fd, cards[i].bytes) && (!one_by_one || ::fsync(fd) == 0);
    ok = ::close(fd) == 0 && ok;
    if (ok)
      temps[i] = temp;
    else
      ::unlinkat(fd_, temp.c_str(), 0);
  }
  if (!one_by_one) ::syncfs(fd_);
  for (size_t i = 0; i < cards.size(); ++i) {
    if (temps[i].empty()) continue;
    const CardWrite& card = cards[i];
    bool renamed = false;
    if (TagOf(card.name) != card.expected_tag) {
      results[i] = CardWriteResult::kChanged;
    } else if (card.expected_tag.empty()) {
      renamed = ::renameat2(fd_, temps[i].c_str(), fd_, card.name.c_str(), RENAME_NOREPLACE) == 0;
      if (!renamed && (errno == EINVAL || errno == ENOSYS)) {
        // A file system without RENAME_NOREPLACE: a hard link is as exclusive.
        renamed = ::linkat(fd_, temps[i].c_str(), fd_, card.name.c_str(), 0) == 0;
        if (renamed) ::unlinkat(fd_, temps[i].c_str(), 0);
      }
      if (!renamed) results[i] = errno == EEXIST ? CardWriteResult::kChanged : CardWriteResult::kFailed;
    } else {
      renamed = ::renameat(fd_, temps[i].c_str(), fd_, card.name.c_str()) == 0;
    }
    if (renamed) {
      results[i] = CardWriteResult::kDone;
      tags[i] = TagOf(card.name);
    } else {
      ::unlinkat(fd_, temps[i].c_str(), 0);
    }
  }
  return results;
}

CardWriteResult VdirFolder::RemoveCard(const std::string& name, const std::string& expected_tag) {
  if (TagOf(name) != expected_tag) return CardWriteResult::kChanged;
  return ::unlinkat(fd_, name.c_str(), 0) == 0 ? CardWriteResult::kDone : CardWriteResult::kFailed;
}

void VdirFolder::Flush() {
  if (fd_ >= 0) ::fsync(fd_);
}

std::string RandomUuid() {
  unsigned char b[16];
  if (!RandomBytes(b, sizeof b)) std::abort();  // the kernel's random source never fails after boot
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
  char out[37];
  std::snprintf(out, sizeof out, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
  return out;
}

}  // namespace platform
