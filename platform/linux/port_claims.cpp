/*
 * Finds who claims a serial device without changing anything on it. UucpLockHolder goes from path
 * to lock file to process id and keeps the id only for another live process; InExclusiveMode
 * instead asks the driver about a descriptor already open.
 */
#include "platform/linux/port_claims.h"

#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace platform {

std::string UucpLockFile(const std::string& path) {
  // A symlink (/dev/modem, /dev/serial/by-id/...) is locked under the name
  // of the device it leads to.
  char real[PATH_MAX];
  std::string name = ::realpath(path.c_str(), real) != nullptr ? real : path;
  std::string base = name.substr(name.find_last_of('/') + 1);
  for (const char* dir : {"/var/lock", "/run/lock"}) {
    std::string file = std::string(dir) + "/LCK.." + base;
    if (::access(file.c_str(), F_OK) == 0) return file;
  }
  return "";
}

long UucpLockPid(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Four bytes that start with neither a digit nor a blank are a raw int; "123\n" is as long but
  // is read as text.
  if (bytes.size() == sizeof(int) && (bytes[0] < '0' || bytes[0] > '9') && bytes[0] != ' ') {
    int pid = 0;
    std::memcpy(&pid, bytes.data(), sizeof pid);
    return pid;
  }
  return std::strtol(bytes.c_str(), nullptr, 10);
}

// Signal 0 only probes. Ids of zero or less are refused first, since kill would take them for
// process groups.
bool ProcessAlive(long pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

long UucpLockHolder(const std::string& path) {
  std::string lock = UucpLockFile(path);
  long pid = lock.empty() ? 0 : UucpLockPid(lock);
  return ProcessAlive(pid) && pid != ::getpid() ? pid : 0;
}

bool InExclusiveMode(int fd) {
  int exclusive = 0;
  return ::ioctl(fd, TIOCGEXCL, &exclusive) == 0 && exclusive != 0;
}

}  // namespace platform
