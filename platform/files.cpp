// Files in the current directory under their DOS names. DOS names are
// case-blind, so an existing file is found whatever the case of its name and
// a new one gets the capitalised name.
//
// Only regular files are read or appended to: a FIFO or a device under one
// of the names is opened without blocking and refused, and reads stop at a
// limit, so an odd file can neither hang the program nor fill its memory.
//
// Saves go to a new file beside the old one, are flushed to disk and then
// renamed over it, so a failure at any point leaves the old file whole. The
// new file gets a fresh random name and is created exclusively, never
// through a link planted at its name. It takes the old file's mode, its
// POSIX ACL and extended attributes and, where permitted, its owner and
// group. A name that is a symbolic link to a
// regular file is saved to that file, beside it, and the link stays; a link
// to anything else is never written through, the save replaces the link.
#include <acl/libacl.h>
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <strings.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "build_config.h"
#include "platform/file_error.h"
#include "platform/folder_of.h"
#include "platform/platform.h"
#include "platform/random_letters.h"
#include "platform/write_all.h"

namespace platform {
namespace {

std::string Capitalised(const std::string& name) {
  std::string out = name;
  for (auto& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

}  // namespace

std::string ResolveDosName(const std::string& dos_name) {
  std::string exact = Capitalised(dos_name);
  struct stat st {};
  if (::lstat(exact.c_str(), &st) == 0) return exact;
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

namespace {

// Opens path only when it is a regular file (or a link to one). The open
// does not block, so a FIFO cannot hang it; the descriptor is made blocking
// again for the reads and writes. Fails with ENOENT when nothing is there.
int OpenRegular(const std::string& path, int flags) {
  int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ENXIO ? (errno = EINVAL, -1) : -1;  // ENXIO: a FIFO without a reader
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

void SyncDirectoryOf(const std::string& path) {
  int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

// Where a save writes, and the old file whose owner and mode it keeps.
struct SaveTarget {
  std::string path;
  bool keep = false;  // an existing regular file is being replaced
  struct stat old {};
};

// False when the file must not be replaced: it has several hard links.
// Renaming a new file over one of them would split them, the others
// keeping the old entries, and writing in place cannot be made safe
// against a crash or a full disk half-way, so such a file is refused
// (the caller says why); a symbolic link shares a file safely.
bool FindSaveTarget(const std::string& name, SaveTarget& target) {
  target = SaveTarget{name};
  struct stat st {};
  if (::lstat(name.c_str(), &st) != 0) return errno == ENOENT;
  if (S_ISLNK(st.st_mode)) {
    char real[PATH_MAX];
    if (::stat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || ::realpath(name.c_str(), real) == nullptr)
      return true;  // a link to nothing, a device or a FIFO: the link itself is replaced
    target.path = real;
  } else if (!S_ISREG(st.st_mode)) {
    return true;  // a FIFO or device is replaced; a directory refuses the rename
  }
  if (st.st_nlink > 1) {
    errno = EMLINK;
    return false;
  }
  target.keep = true;
  target.old = st;
  return true;
}

// A save's new file is NAME.<8 random letters>.rlore-tmp beside NAME: a
// name no person gives a file, so that the leftovers of a killed save can
// be told apart and removed.
constexpr size_t kRandomLetters = 8;
constexpr std::string_view kTemporaryEnd = ".rlore-tmp";

bool IsTemporaryOf(std::string_view entry, std::string_view base) {
  if (entry.size() != base.size() + 1 + kRandomLetters + kTemporaryEnd.size()) return false;
  if (::strncasecmp(entry.data(), base.data(), base.size()) != 0 || entry[base.size()] != '.') return false;
  std::string_view random = entry.substr(base.size() + 1, kRandomLetters);
  return random.find_first_not_of(kRandomLetterSet) == std::string_view::npos && entry.ends_with(kTemporaryEnd);
}

// Creates a new file with a fresh random name beside path: exclusively and
// without following a link, so nothing planted in the directory is opened.
int CreateTemporary(const std::string& path, mode_t mode, std::string& temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = path + ".";
    if (!AppendRandomLetters(temp, kRandomLetters)) return -1;
    temp += kTemporaryEnd;
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// The rights of the file's own group. With a POSIX ACL the group bits of
// the mode are the ACL's mask, the most any named user or group gets; the
// owning group's own right is the ACL's group entry. A new file without
// the ACL that took the mask as its group bits would let that group in.
mode_t OwnMode(acl_t acl, mode_t mode) {
  acl_entry_t entry;
  for (int which = ACL_FIRST_ENTRY; acl_get_entry(acl, which, &entry) == 1; which = ACL_NEXT_ENTRY) {
    acl_tag_t tag;
    acl_permset_t rights;
    if (acl_get_tag_type(entry, &tag) != 0 || tag != ACL_GROUP_OBJ || acl_get_permset(entry, &rights) != 0) continue;
    mode_t group = (acl_get_perm(rights, ACL_READ) == 1 ? 040 : 0) | (acl_get_perm(rights, ACL_WRITE) == 1 ? 020 : 0) |
                   (acl_get_perm(rights, ACL_EXECUTE) == 1 ? 010 : 0);
    return (mode & ~mode_t{070}) | group;
  }
  return mode;
}

// The old file's extended attributes but its ACL (user.*, and where this
// user may, security.* and trusted.*): each one that can be set is.
void CopyExtendedAttributes(const std::string& old_path, int fd) {
  ssize_t size = ::listxattr(old_path.c_str(), nullptr, 0);
  if (size <= 0) return;
  std::string names(static_cast<size_t>(size), '\0');
  size = ::listxattr(old_path.c_str(), names.data(), names.size());
  for (ssize_t at = 0; size > 0 && at < size; at += static_cast<ssize_t>(std::strlen(names.c_str() + at)) + 1) {
    const char* name = names.c_str() + at;
    if (std::strncmp(name, "system.posix_acl_", 17) == 0) continue;
    ssize_t n = ::getxattr(old_path.c_str(), name, nullptr, 0);
    if (n < 0) continue;
    std::string value(static_cast<size_t>(n), '\0');
    n = ::getxattr(old_path.c_str(), name, value.data(), value.size());
    if (n >= 0) ::fsetxattr(fd, name, value.data(), static_cast<size_t>(n), 0);
  }
}

// The new file takes the old one's owner and group, mode, ACL and extended
// attributes. The owner and group first: changing them clears the set-id
// bits, which the mode then puts back when the owner could be kept. An ACL
// that cannot be copied fails the save: the file would lose who may use it.
bool KeepOwnerAndMode(int fd, const std::string& old_path, const struct stat& old) {
  bool owner_kept = old.st_uid == ::geteuid();
  if (!owner_kept || old.st_gid != ::getegid()) {
    owner_kept = ::fchown(fd, old.st_uid, old.st_gid) == 0;
    [[maybe_unused]] int group = owner_kept ? 0 : ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
  }
  acl_t acl = acl_get_file(old_path.c_str(), ACL_TYPE_ACCESS);
  const bool extended = acl != nullptr && acl_equiv_mode(acl, nullptr) == 1;
  // A default ACL of the folder that the new file took is not the old file's.
  if (!extended) ::fremovexattr(fd, "system.posix_acl_access");
  ::fchmod(fd, (extended ? OwnMode(acl, old.st_mode) : old.st_mode) & (owner_kept ? 07777 : 0777));
  bool ok = !extended || acl_set_fd(fd, acl) == 0;
  if (acl != nullptr) acl_free(acl);
  CopyExtendedAttributes(old_path, fd);
  return ok;
}

// Writes bytes to a new temporary beside name, complete and on disk, with
// the mode and owner of old when it is given. "" when it failed.
std::string WriteTemporary(const std::string& name, const std::string& bytes, const struct stat* old) {
  std::string temp;
  int fd = CreateTemporary(name, old != nullptr ? 0600 : 0666, temp);
  if (fd < 0) return "";
  bool ok = old == nullptr || KeepOwnerAndMode(fd, name, *old);
  ok = ok && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  int error = errno;
  ok = ::close(fd) == 0 && ok;
  if (ok) return temp;
  if (error == 0) error = errno;
  ::unlink(temp.c_str());
  errno = error;
  return "";
}

// Renames from to to unless to exists, also on file systems without
// RENAME_NOREPLACE (where a hard link does the same).
bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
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

bool WriteAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

ReadResult ReadDosFile(const std::string& dos_name, std::string& bytes, size_t limit) {
  bytes.clear();
  std::string name = ResolveDosName(dos_name);
  int fd = OpenRegular(name, O_RDONLY);
  if (fd < 0) {
    // A link to nothing is a damaged file, not a missing one: its target
    // may be on a disk that is not mounted, and a new file must not take
    // the link's place.
    if (errno == EACCES || errno == EPERM) return ReadResult::kNoPermission;
    struct stat st {};
    bool missing = errno == ENOENT && !(::lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode));
    return missing ? ReadResult::kMissing : ReadResult::kError;
  }
  char buf[65536];
  ReadResult result = ReadResult::kOk;
  while (bytes.size() < limit) {
    ssize_t n = ::read(fd, buf, std::min(sizeof buf, limit - bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) result = ReadResult::kError;
    if (n <= 0) break;
    bytes.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return result;
}

bool SaveDosFile(const std::string& dos_name, const std::string& bytes, std::string* why) {
  return SavePathFile(ResolveDosName(dos_name), bytes, why);
}

bool DosFileSavable(const std::string& dos_name) {
  SaveTarget target;
  if (!FindSaveTarget(ResolveDosName(dos_name), target)) return false;
  if (target.keep && ::access(target.path.c_str(), W_OK) != 0) return false;
  return ::access(FolderOf(target.path).c_str(), W_OK | X_OK) == 0;
}

bool SavePathFile(const std::string& path, const std::string& bytes, std::string* why) {
  auto failed = [why] {
    if (why != nullptr) *why = FileErrorText(errno);
    return false;
  };
  SaveTarget target;
  if (!FindSaveTarget(path, target)) return failed();
  // A file this user may not write is not replaced by a new one, though
  // the folder would allow the rename: the DOS program's save failed there.
  if (target.keep && ::access(target.path.c_str(), W_OK) != 0) return failed();
  std::string temp = WriteTemporary(target.path, bytes, target.keep ? &target.old : nullptr);
  if (temp.empty()) return failed();
  if (::rename(temp.c_str(), target.path.c_str()) != 0) {
    int error = errno;
    ::unlink(temp.c_str());
    errno = error;
    return failed();
  }
  SyncDirectoryOf(target.path);  // makes the rename itself durable
  return true;
}

namespace {

void RemoveTemporariesOf(const std::string& path) {
  const std::string folder = FolderOf(path);
  const std::string base = path.substr(path.rfind('/') + 1);
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (dirent* entry = ::readdir(dir)) {
    struct stat st {};
    if (!IsTemporaryOf(entry->d_name, base)) continue;
    if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
      ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

}  // namespace

void RemoveSaveLeftovers(const std::string& dos_name) {
  std::string name = ResolveDosName(dos_name);
  RemoveTemporariesOf(name);
  char real[PATH_MAX];
  struct stat st {};
  if (::lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ::realpath(name.c_str(), real) != nullptr)
    RemoveTemporariesOf(real);
}

ReadResult Platform::ReadFile(const std::string& dos_name, std::string& bytes, size_t limit) {
  return ReadDosFile(dos_name, bytes, limit);
}

bool Platform::SaveFile(const std::string& dos_name, const std::string& bytes) { return SaveDosFile(dos_name, bytes); }

bool Platform::HardLinked(const std::string& dos_name) {
  struct stat st {};
  return ::stat(ResolveDosName(dos_name).c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1;
}

namespace {

// Gives the file at name a second name, the first of BASE.BAK, BASE.B01 to
// BASE.B99 that is free, and keeps it under name too: a hard link. Where
// the file system has none, the file is moved there (moved set). "" when
// neither worked.
std::string KeepAside(const std::string& name, const std::string& base, bool& moved) {
  moved = false;
  for (int n = 0; n < 100; ++n) {
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, n == 0 ? ".BAK" : ".B%02d", n);
    std::string candidate = base + suffix;
    struct stat taken {};
    if (::lstat(ResolveDosName(candidate).c_str(), &taken) == 0) continue;
    // link() names the link itself, not what it points to.
    if (::link(name.c_str(), candidate.c_str()) == 0) return candidate;
    if (errno == EEXIST) continue;
    if (RenameNoReplace(name, candidate)) {
      moved = true;
      return candidate;
    }
    if (errno != EEXIST) return "";
  }
  return "";
}

}  // namespace

// The new file is written first, then the old one gets its second name,
// then the new one is renamed over the name: a crash or a full disk at any
// point leaves the old file under one of its names.
bool Platform::ReplaceDamagedFile(const std::string& dos_name, const std::string& bytes, std::string& kept_as) {
  kept_as.clear();
  std::string name = ResolveDosName(dos_name);
  struct stat st {};
  if (::lstat(name.c_str(), &st) != 0) return errno == ENOENT && SaveDosFile(dos_name, bytes);
  std::string temp = WriteTemporary(name, bytes, S_ISREG(st.st_mode) ? &st : nullptr);
  if (temp.empty()) return false;
  bool moved = false;
  std::string aside = KeepAside(name, Capitalised(dos_name), moved);
  if (aside.empty() || ::rename(temp.c_str(), name.c_str()) != 0) {
    if (!aside.empty()) moved ? (void)RenameNoReplace(aside, name) : (void)::unlink(aside.c_str());
    ::unlink(temp.c_str());
    return false;
  }
  SyncDirectoryOf(name);
  kept_as = aside;
  return true;
}

bool Platform::FileExists(const std::string& dos_name) {
  struct stat st {};
  return ::stat(ResolveDosName(dos_name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::unique_ptr<AppendFile> Platform::OpenAppend(const std::string& dos_name) {
  std::string path = ResolveDosName(dos_name);
  bool created = false;
  int fd = OpenRegular(path, O_WRONLY | O_APPEND);
  if (fd < 0 && errno == ENOENT) {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_APPEND | O_CLOEXEC, 0666);
    created = fd >= 0;
  }
  if (fd < 0) return nullptr;
  return std::make_unique<PosixAppendFile>(fd, path, created);
}

std::string Platform::FindDataFile(const std::string& dos_name) {
  if (FileExists(dos_name)) {
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd) != nullptr) return std::string(cwd) + "/" + ResolveDosName(dos_name);
  }
  std::string exe_dir = ExecutableDir();
  if (exe_dir.empty()) return "";
  // Beside the program in the build tree, or in the installed data directory.
  for (const std::string& dir : {exe_dir, exe_dir + "/" + build_config::kDataFromBin}) {
    std::string path = dir + "/" + dos_name;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return path;
  }
  return "";
}

}  // namespace platform
