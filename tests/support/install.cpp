/*
 * Installs the tested program's build by running the cmake recorded in that build's cache, and
 * judges success by the exit status the shell prints last.
 */
#include "tests/support/install.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/tmux.h"

namespace testing_support {
namespace {

// A value from the build's CMakeCache.txt ("" when missing).
std::string CacheValue(const std::string& build, const std::string& name) {
  std::ifstream cache(build + "/CMakeCache.txt");
  std::string line;
  while (std::getline(cache, line)) {
    // Cache lines read NAME:TYPE=value; the colon keeps a longer name with the same start from
    // matching.
    if (line.rfind(name + ":", 0) != 0) continue;
    auto eq = line.find('=');
    if (eq != std::string::npos) return line.substr(eq + 1);
  }
  return "";
}

}  // namespace

std::string BuildDir() { return std::filesystem::path(RINGLORE_BINARY).parent_path(); }

bool InstallInto(const std::string& prefix) {
  const std::string build = BuildDir();
  const std::string cmake = CacheValue(build, "CMAKE_COMMAND");
  if (cmake.empty()) {
    ADD_FAILURE() << "no CMAKE_COMMAND in " << build << "/CMakeCache.txt";
    return false;
  }
  // cmake's output, then a line with its exit status.
  std::string out = ShellOutput(ShellQuoted(cmake) + " --install " + ShellQuoted(build) + " --prefix " +
                                ShellQuoted(prefix) + " 2>&1; echo $?");
  out.pop_back();
  // With the final newline gone, the status follows the last one left. If cmake printed nothing,
  // rfind gives npos, last + 1 wraps to 0 and the whole text is the status.
  const size_t last = out.rfind('\n');
  const bool installed = out.substr(last + 1) == "0";
  if (!installed) ADD_FAILURE() << "cmake --install into " << prefix << " failed:\n" << out;
  return installed;
}

}  // namespace testing_support
