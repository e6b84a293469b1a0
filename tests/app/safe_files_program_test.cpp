// The built program on the files a person's directory lives in: one run
// per directory, odd files under the program's file names (a FIFO, a
// device, an endless file), a damaged directory kept through the first
// edit, and the shell when $SHELL names nothing that runs.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/program_checks.h"
#include "tests/app/program_files.h"
#include "tests/support/fake_screen.h"
#include "tests/support/pty.h"
#include "tests/support/tmux.h"

namespace faults {
namespace {

using Clock = std::chrono::steady_clock;
using testing_support::ShellOutput;
using testing_support::ShellQuoted;
using testing_support::TmuxOptions;
using testing_support::TmuxPane;

const std::string kDiskError = "  There Has Been A Disk Error!   ";

// A second run in dir, as a user starts it: its output and exit code.
std::string SecondRunIn(const std::string& dir) {
  return ShellOutput("cd " + ShellQuoted(dir) + " && " + ShellQuoted(RINGLORE_BINARY) +
                     " </dev/null 2>&1; echo \"exit $?\"");
}

std::string InUse(pid_t pid) {
  return "PHONELIS is in use by another Ringlore (process " + std::to_string(pid) + ")\nexit 1\n";
}

TmuxOptions In(const std::string& dir) {
  TmuxOptions options;
  options.args = {"/N"};
  options.dir = dir;
  return options;
}

// Ins, then name (typed as given), number and notes each ended by Enter.
// Each field drops keys typed ahead as it opens: every key waits for the
// cursor to stand in its field. False when a field never opened.
bool InsertEntry(TmuxPane& program, const std::string& name) {
  program.SendKeys("IC");
  if (!program.WaitForCursorColumn(1)) return false;
  if (!name.empty()) program.SendText(name);
  program.SendKeys("Enter");
  if (!program.WaitForCursorColumn(23)) return false;
  program.SendKeys("Enter");
  if (!program.WaitForCursorColumn(41)) return false;
  program.SendKeys("Enter");
  return true;
}

TEST(OneRunPerDirectory, ASecondRunIsRefusedWhileTheFirstRuns) {
  testing_support::TempDir dir;
  dir.Write("PHONELIS", DirectoryFile(3));
  dir.Write("CONFDAT.DAT", SettingsFile());
  auto first = std::make_unique<TmuxPane>(In(dir.path()));
  ASSERT_TRUE(PassOpeningScreen(*first)) << first->Capture();
  ASSERT_TRUE(first->WaitFor(MainScreenClear)) << first->Capture();

  EXPECT_EQ(SecondRunIn(dir.path()), InUse(first->ProgramPid()));
  EXPECT_EQ(dir.Read("PHONELIS"), DirectoryFile(3));
  EXPECT_EQ(dir.Read("CONFDAT.DAT"), SettingsFile());

  // A folder whose PHONELIS links to the same file shares the lock.
  testing_support::TempDir other;
  std::filesystem::create_symlink(dir.path() + "/PHONELIS", other.path() + "/PHONELIS");
  EXPECT_EQ(SecondRunIn(other.path()), InUse(first->ProgramPid()));
  EXPECT_EQ(dir.Read("PHONELIS"), DirectoryFile(3));

  // Once the first has ended, a new run starts.
  ExpectExitOnEscape(*first);
  first.reset();
  TmuxPane second(In(dir.path()));
  ASSERT_TRUE(PassOpeningScreen(second)) << second.Capture();
  ASSERT_TRUE(second.WaitFor(MainScreenClear)) << second.Capture();
  EXPECT_EQ(SecondRunIn(dir.path()), InUse(second.ProgramPid()));

  // Killed, it leaves nothing that stops the next run.
  ASSERT_EQ(::kill(second.ProgramPid(), SIGKILL), 0);
  ASSERT_EQ(second.WaitForExit(), 128 + SIGKILL);
  TmuxPane third(In(dir.path()));
  ASSERT_TRUE(PassOpeningScreen(third)) << third.Capture();
  ASSERT_TRUE(third.WaitFor(MainScreenClear)) << third.Capture();
  ExpectExitOnEscape(third);
}

TEST(OneRunPerDirectory, AFolderKeepsItsLockWhenItsDamagedLinkIsSetAside) {
  // PHONELIS links to a cut-short directory elsewhere: the first edit sets
  // the link aside and writes a plain PHONELIS here, and a second run here
  // must still find the folder taken.
  testing_support::TempDir elsewhere;
  std::string cut = DirectoryFile(5);
  cut = "9" + cut.substr(1);
  elsewhere.Write("PHONELIS", cut);
  testing_support::TempDir dir;
  std::filesystem::create_symlink(elsewhere.path() + "/PHONELIS", dir.path() + "/PHONELIS");
  TmuxPane first(In(dir.path()));
  ASSERT_TRUE(PassOpeningScreen(first)) << first.Capture();
  ASSERT_TRUE(first.WaitFor(MainScreenClear)) << first.Capture();  // after the disk error
  EXPECT_EQ(SecondRunIn(dir.path()), InUse(first.ProgramPid()));

  ASSERT_TRUE(InsertEntry(first, "")) << first.Capture();
  ASSERT_TRUE(first.WaitForText("Damaged File Kept As PHONELIS.BAK")) << first.Capture();
  ASSERT_TRUE(first.WaitFor([&](const std::string&) {
    return std::filesystem::is_regular_file(std::filesystem::symlink_status(dir.path() + "/PHONELIS"));
  })) << first.Capture();
  EXPECT_EQ(SecondRunIn(dir.path()), InUse(first.ProgramPid()));
  ExpectExitOnEscape(first);
  EXPECT_EQ(elsewhere.Read("PHONELIS"), cut);
}

TEST(OneRunPerDirectory, ALinkToADeviceIsLockedOnlyInItsFolder) {
  // No lock file is made beside what a damaged link leads to.
  testing_support::TempDir dir;
  std::filesystem::create_symlink("/dev/null", dir.path() + "/PHONELIS");
  TmuxPane first(In(dir.path()));
  ASSERT_TRUE(PassOpeningScreen(first)) << first.Capture();
  ASSERT_TRUE(first.WaitFor(MainScreenClear)) << first.Capture();
  EXPECT_EQ(SecondRunIn(dir.path()), InUse(first.ProgramPid()));
  ExpectExitOnEscape(first);
  EXPECT_FALSE(std::filesystem::exists("/dev/null.LCK"));
  EXPECT_TRUE(dir.Exists("PHONELIS.LCK"));
}

// The most memory the program held, in megabytes.
double PeakMegabytes(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  return -1;
}

enum class Odd { kFifo, kDevZero, kEndless };

struct OddCase {
  const char* name;
  const char* file;
  Odd odd;
};

void PrintTo(const OddCase& c, std::ostream* out) { *out << c.name; }

class OddFiles : public ::testing::TestWithParam<OddCase> {};

TEST_P(OddFiles, LeadToTheMainScreenPromptlyWithBoundedMemory) {
  const OddCase& c = GetParam();
  testing_support::TempDir dir;
  dir.Write("PHONELIS", DirectoryFile(3));
  dir.Write("CONFDAT.DAT", SettingsFile());
  const std::string path = dir.path() + "/" + c.file;
  std::filesystem::remove(path);
  switch (c.odd) {
    case Odd::kFifo: ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); break;
    case Odd::kDevZero: std::filesystem::create_symlink("/dev/zero", path); break;
    case Odd::kEndless:  // a sparse gigabyte of zeros: no line end anywhere
      dir.Write(c.file, "");
      std::filesystem::resize_file(path, 1ull << 30);
      break;
  }
  TmuxPane program(In(dir.path()));
  ASSERT_TRUE(PassOpeningScreen(program)) << program.Capture();
  const auto start = Clock::now();
  // A damaged PHONELIS shows the disk error first; CONFDAT.DAT gives the
  // defaults silently.
  ASSERT_TRUE(program.WaitFor(MainScreenClear, 30)) << program.Capture();
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - start).count(), 20);
  const double peak = PeakMegabytes(program.ProgramPid());
  EXPECT_GT(peak, 0);
  EXPECT_LT(peak, 300) << "megabytes held";
  ExpectExitOnEscape(program);
  // The odd file is left as it was.
  struct stat st {};
  ASSERT_EQ(::lstat(path.c_str(), &st), 0);
  const bool as_it_was = c.odd == Odd::kFifo      ? S_ISFIFO(st.st_mode)
                         : c.odd == Odd::kDevZero ? S_ISLNK(st.st_mode)
                                                  : st.st_size == 1 << 30;
  EXPECT_TRUE(as_it_was);
}

INSTANTIATE_TEST_SUITE_P(Files, OddFiles,
                         ::testing::Values(OddCase{"FifoDirectory", "PHONELIS", Odd::kFifo},
                                           OddCase{"FifoSettings", "CONFDAT.DAT", Odd::kFifo},
                                           OddCase{"DevZeroDirectory", "PHONELIS", Odd::kDevZero},
                                           OddCase{"DevZeroSettings", "CONFDAT.DAT", Odd::kDevZero},
                                           OddCase{"EndlessDirectory", "PHONELIS", Odd::kEndless},
                                           OddCase{"EndlessSettings", "CONFDAT.DAT", Odd::kEndless}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OddFiles, AFifoAsTheCallLogGivesTheDiskErrorAtTheDial) {
  testing_support::TempDir dir;
  testing_support::Pty modem;
  modem.StartRecording(true);
  dir.Write("PHONELIS", DirectoryFile(3));
  ModemSettings quick;
  quick.hangupWait = 1;
  quick.commandDelay = 1;
  dir.Write("CONFDAT.DAT", SettingsFile(quick));
  ASSERT_EQ(::mkfifo((dir.path() + "/DIALLOG.LOG").c_str(), 0644), 0);
  TmuxOptions options;
  options.dir = dir.path();
  options.env = {"RINGLORE_COM2=" + modem.slave_path()};
  TmuxPane program(options);
  ASSERT_TRUE(PassOpeningScreen(program)) << program.Capture();
  ASSERT_TRUE(program.WaitFor(MainScreenClear)) << program.Capture();

  program.SendKeys("Enter");
  ASSERT_TRUE(program.WaitForText("Ready to Dial")) << program.Capture();
  program.SendKeys("Enter");
  std::string screen;
  ASSERT_TRUE(program.WaitFor([&](const std::string& s) {
    screen = s;
    return s.find(kDiskError) != std::string::npos;
  })) << program.Capture();
  EXPECT_EQ(ColumnOf(TmuxPane::Row(screen, 8), kDiskError), 22) << screen;
  ASSERT_TRUE(program.WaitFor(MainScreenClear)) << program.Capture();
  ExpectExitOnEscape(program);
  struct stat st {};
  ASSERT_EQ(::lstat((dir.path() + "/DIALLOG.LOG").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(DamagedDirectory, IsFoundWholeAfterAnInsertionAndASave) {
  testing_support::TempDir dir;
  std::string cut = DirectoryFile(50);
  cut = "60" + cut.substr(2);  // the count promises ten more entries than there are
  dir.Write("PHONELIS", cut);
  TmuxPane program(In(dir.path()));
  ASSERT_TRUE(PassOpeningScreen(program)) << program.Capture();
  ASSERT_TRUE(program.WaitFor(MainScreenClear)) << program.Capture();  // after the disk error

  ASSERT_TRUE(InsertEntry(program, "Inserted")) << program.Capture();
  ASSERT_TRUE(program.WaitForText("Damaged File Kept As PHONELIS.BAK")) << program.Capture();
  ASSERT_TRUE(program.WaitFor([&](const std::string&) { return dir.Read("PHONELIS").rfind("52\r\n", 0) == 0; }))
      << program.Capture();
  ExpectExitOnEscape(program);
  EXPECT_TRUE(dir.Read("PHONELIS.BAK") == cut) << FirstDifference(dir.Read("PHONELIS.BAK"), cut);
  EXPECT_NE(dir.Read("PHONELIS").find("Inserted"), std::string::npos);
}

struct ShellCase {
  const char* name;
  std::string shell;  // $SHELL
};

void PrintTo(const ShellCase& c, std::ostream* out) { *out << c.name; }

class ShellFallback : public ::testing::TestWithParam<ShellCase> {};

TEST_P(ShellFallback, DStartsTheSystemShell) {
  testing_support::TempDir dir;
  dir.Write("PHONELIS", DirectoryFile(3));
  TmuxOptions options = In(dir.path());
  options.env = {"SHELL=" + GetParam().shell};
  TmuxPane program(options);
  ASSERT_TRUE(PassOpeningScreen(program)) << program.Capture();
  ASSERT_TRUE(program.WaitFor(MainScreenClear)) << program.Capture();
  program.SendText("d");
  ASSERT_TRUE(program.WaitForText("Type EXIT And Press Enter")) << program.Capture();
  program.SendText("echo shell-$((6 * 7))");
  program.SendKeys("Enter");
  ASSERT_TRUE(program.WaitForText("shell-42")) << program.Capture();
  program.SendText("exit");
  program.SendKeys("Enter");
  ASSERT_TRUE(program.WaitFor(MainScreenClear)) << program.Capture();
  ExpectExitOnEscape(program);
}

INSTANTIATE_TEST_SUITE_P(Shells, ShellFallback,
                         ::testing::Values(ShellCase{"Missing", "/nonexistent"}, ShellCase{"Directory", "/"},
                                           ShellCase{"WithArguments", "/bin/sh -i"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace faults
