// The installed program: cmake --install into a temporary prefix puts the
// program, the help text, the manual page, the desktop entry and the bash
// completion where a Linux user and the desktop look for them, and the installed program, started by name from a
// directory that has nothing of it, shows the installed help text on F1.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/program_checks.h"
#include "tests/app/program_files.h"
#include "tests/support/fake_screen.h"
#include "tests/support/install.h"

namespace faults {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadWhole;

// A viewer that writes its arguments, one a line, to the file named.
std::string RecordingViewer(const std::string& record) {
  return "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " + testing_support::ShellQuoted(record) + "\n";
}

TEST(Install, TheInstalledProgramFindsItsHelpFromAnyDirectory) {
  testing_support::TempDir dir;
  const std::string build = testing_support::BuildDir();
  const std::string prefix = dir.path() + "/prefix";
  ASSERT_TRUE(testing_support::InstallInto(prefix));

  EXPECT_EQ(::access((prefix + "/bin/rlore").c_str(), X_OK), 0);
  EXPECT_EQ(ReadWhole(prefix + "/share/ringlore/README.DOC"), ReadWhole(build + "/README.DOC"));
  EXPECT_EQ(ReadWhole(prefix + "/share/man/man1/rlore.1"), ReadWhole(build + "/rlore.1"));
  const std::string source = RINGLORE_SOURCE_DIR;
  EXPECT_EQ(ReadWhole(prefix + "/share/applications/rlore.desktop"), ReadWhole(source + "/dist/rlore.desktop"));
  EXPECT_EQ(ReadWhole(prefix + "/share/bash-completion/completions/rlore"), ReadWhole(source + "/dist/rlore.bash"));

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
