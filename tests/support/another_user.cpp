#include "tests/support/another_user.h"

#include <grp.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>

namespace testing_support {
namespace {

// 0 when the other user may run path (every folder on the way searchable,
// the file executable, its file system not mounted noexec), else the errno.
int ExecutableByMe(const std::string& path) { return ::access(path.c_str(), X_OK) == 0 ? 0 : errno; }

// The folder of copies, removed when the process that made it ends (a
// forked child that exits normally leaves it alone).
class SharedFolder {
 public:
  ~SharedFolder() {
    if (!path_.empty() && ::getpid() == maker_) {
      std::error_code ec;
      std::filesystem::remove_all(path_, ec);
    }
  }
  // "" when it cannot be made; why says why.
  const std::string& Path(std::string& why) {
    if (path_.empty()) {
      char name[] = "/tmp/ringlore-shared-XXXXXX";
      if (::mkdtemp(name) == nullptr) {
        why = std::string("cannot make a folder under /tmp: ") + std::strerror(errno);
      } else if (::chmod(name, 0755) != 0) {
        why = std::string("cannot open ") + name + " to other users: " + std::strerror(errno);
        ::rmdir(name);
      } else {
        path_ = name;
        maker_ = ::getpid();
      }
    }
    return path_;
  }

 private:
  std::string path_;
  pid_t maker_ = 0;
};

SharedFolder shared_folder;
std::map<std::string, std::string> copies;  // program -> the path the other user runs

std::string Copy(const std::string& program, std::string& why) {
  const std::string& folder = shared_folder.Path(why);
  if (folder.empty()) return "";
  std::string copy = folder + "/" + std::filesystem::path(program).filename().string();
  std::error_code ec;
  std::filesystem::copy_file(program, copy, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec || ::chmod(copy.c_str(), 0755) != 0) {
    why = "cannot copy " + program + " to " + folder + ": " + (ec ? ec.message() : std::strerror(errno));
    return "";
  }
  return copy;
}

}  // namespace

uid_t OtherUid() {
  const passwd* nobody = ::getpwnam("nobody");
  return nobody != nullptr ? nobody->pw_uid : 65534;
}

gid_t OtherGid() {
  const passwd* nobody = ::getpwnam("nobody");
  return nobody != nullptr ? nobody->pw_gid : 65534;
}

int RunAsOrdinaryUser(int (*body)(const std::string&), const std::string& arg) {
  uid_t uid = OtherUid();
  gid_t gid = OtherGid();
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)) ::_exit(125);
    ::_exit(body(arg));
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 126;
}

std::string ProgramForOtherUser(const std::string& program, std::string& why) {
  why.clear();
  if (auto known = copies.find(program); known != copies.end()) return known->second;
  std::string path = program;
  int refused = RunAsOrdinaryUser(ExecutableByMe, path);
  if (refused == 125) {
    why = "cannot become the user nobody to run " + program;
    return "";
  }
  if (refused != 0) {
    path = Copy(program, why);
    if (path.empty()) return "";
    if (int still = RunAsOrdinaryUser(ExecutableByMe, path); still != 0) {
      why = "the user nobody can run neither " + program + " (" + std::strerror(refused) + ") nor its copy " + path +
            " (" + std::strerror(still) + ")";
      return "";
    }
  }
  copies[program] = path;
  return path;
}

}  // namespace testing_support
