// The installed program: cmake --install into a temporary prefix puts the
// program, the help text and the manual page where a Linux user looks for
// them, and the installed program, started by name from a directory that
// has nothing of it, shows the installed help text on F1.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/app/program_checks.h"
#include "tests/app/program_files.h"
#include "tests/support/fake_screen.h"

namespace faults {
namespace {

namespace fs = std::filesystem;

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A value from the build's CMakeCache.txt ("" when missing).
std::string CacheValue(const std::string& build, const std::string& name) {
  std::ifstream cache(build + "/CMakeCache.txt");
  std::string line;
  while (std::getline(cache, line)) {
    if (line.rfind(name + ":", 0) != 0) continue;
    auto eq = line.find('=');
    if (eq != std::string::npos) return line.substr(eq + 1);
  }
  return "";
}

// A viewer that writes its arguments, one a line, to the file named.
std::string RecordingViewer(const std::string& record) {
  return "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " + testing_support::ShellQuoted(record) + "\n";
}

TEST(Install, TheInstalledProgramFindsItsHelpFromAnyDirectory) {
  testing_support::TempDir dir;
  const std::string build = fs::path(RINGLORE_BINARY).parent_path();
  const std::string cmake = CacheValue(build, "CMAKE_COMMAND");
  ASSERT_FALSE(cmake.empty()) << "no CMAKE_COMMAND in " << build << "/CMakeCache.txt";
  const std::string prefix = dir.path() + "/prefix";
  const std::string log = dir.path() + "/install.log";
  ASSERT_EQ(std::system((testing_support::ShellQuoted(cmake) + " --install " + testing_support::ShellQuoted(build) +
                         " --prefix " + testing_support::ShellQuoted(prefix) + " >" +
                         testing_support::ShellQuoted(log) + " 2>&1")
                            .c_str()),
            0)
      << ReadWhole(log);

  EXPECT_EQ(::access((prefix + "/bin/rlore").c_str(), X_OK), 0);
  EXPECT_EQ(ReadWhole(prefix + "/share/ringlore/README.DOC"), ReadWhole(build + "/README.DOC"));
  EXPECT_EQ(ReadWhole(prefix + "/share/man/man1/rlore.1"), ReadWhole(build + "/rlore.1"));

  // Somewhere with a directory of its own and no help text.
  const std::string elsewhere = dir.path() + "/elsewhere";
  fs::create_directory(elsewhere);
  std::ofstream(elsewhere + "/PHONELIS", std::ios::binary) << DirectoryFile(3);
  const std::string viewer = dir.path() + "/viewer.sh", record = dir.path() + "/viewer_args";
  std::ofstream(viewer) << RecordingViewer(record);
  ::chmod(viewer.c_str(), 0755);
  const char* path = std::getenv("PATH");

  testing_support::TmuxOptions options;
  options.binary = "rlore";  // found through PATH
  options.args = {"/N"};
  options.dir = elsewhere;
  options.env = {"PATH=" + prefix + "/bin:" + (path != nullptr ? path : "/usr/bin:/bin"), "RINGLORE_VIEWER=" + viewer};
  testing_support::TmuxPane program(options);
  ASSERT_TRUE(PassOpeningScreen(program)) << program.Capture();
  ASSERT_TRUE(program.WaitFor(MainScreenClear)) << program.Capture();
  program.SendKeys("F1");
  ASSERT_TRUE(program.WaitFor([&](const std::string&) { return !ReadWhole(record).empty(); })) << program.Capture();

  std::string args = ReadWhole(record);
  args.pop_back();
  const std::string shown = args.substr(args.rfind('\n') + 1);
  EXPECT_TRUE(fs::exists(shown)) << args;
  if (fs::exists(shown)) {
    EXPECT_EQ(fs::canonical(shown), fs::canonical(prefix + "/share/ringlore/README.DOC")) << args;
  }
  ASSERT_TRUE(program.WaitFor(MainScreenClear)) << program.Capture();
  ExpectExitOnEscape(program);
}

}  // namespace
}  // namespace faults
