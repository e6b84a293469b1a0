/*
 * Tries a program's candidate paths in order and stops at the first regular file this process may
 * execute.
 */
#include "platform/linux/command_words.h"

#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool Executable(const std::string& file) {
  struct stat st {};
  // Searchable directories pass X_OK too, hence the S_ISREG test.
  return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(file.c_str(), X_OK) == 0;
}

}  // namespace

bool FindProgram(const std::string& program, const char* path) {
  if (program.empty()) return false;
  if (program.find('/') != std::string::npos) return Executable(program);
  std::string dirs = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  for (;;) {
    size_t end = dirs.find(':', start);
    std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (Executable((dir.empty() ? "." : dir) + "/" + program)) return true;
    if (end == std::string::npos) return false;
    // For "/bin:" start becomes 5, the string's length, so substr gives "" and the current
    // directory is tried last.
    start = end + 1;
  }
}

}  // namespace platform
