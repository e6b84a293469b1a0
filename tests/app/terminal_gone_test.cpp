// The built program when its terminal goes away or it is told to stop: a
// logged call in progress gets its line finished, the process ends within a
// second without spinning, and a signal at the main screen ends the run as
// Escape does, with the terminal handed back as it was found.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include "tests/app/program_checks.h"
#include "tests/app/program_files.h"
#include "tests/support/fake_screen.h"
#include "tests/support/processes.h"
#include "tests/support/pty.h"

namespace faults {
namespace {

using Clock = std::chrono::steady_clock;
using testing_support::CpuSecondsOf;

struct StopCase {
  const char* name;
  int signal;
};

void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

class SignalAtMainScreen : public ::testing::TestWithParam<StopCase> {};

TEST_P(SignalAtMainScreen, EndsWithCodeZeroAndTerminalRestored) {
  testing_support::TempDir dir;
  dir.Write("PHONELIS", DirectoryFile(3));
  testing_support::TmuxOptions options;
  options.args = {"/N"};
  options.dir = dir.path();
  testing_support::TmuxPane program(options);
  ASSERT_TRUE(PassOpeningScreen(program)) << program.Capture();
  ASSERT_TRUE(program.WaitFor(MainScreenClear)) << program.Capture();
  ASSERT_EQ(program.Format("#{alternate_on}"), "1");  // the program has the full screen

  ASSERT_EQ(::kill(program.ProgramPid(), GetParam().signal), 0);
  EXPECT_EQ(program.WaitForExit(2), 0) << program.Capture();
  EXPECT_FALSE(program.SttyBefore().empty());
  EXPECT_EQ(program.SttyAfter(), program.SttyBefore());
  EXPECT_EQ(program.Format("#{alternate_on} #{cursor_flag}"), "0 1");
  EXPECT_EQ(program.Capture().find("Ringlore V1.5"), std::string::npos) << program.Capture();
  EXPECT_EQ(dir.Read("PHONELIS"), DirectoryFile(3));
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalAtMainScreen,
                         ::testing::Values(StopCase{"Term", SIGTERM}, StopCase{"HangUp", SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

// How the terminal goes away: the pane is killed, which hangs up the
// program's controlling terminal (SIGHUP); or the program runs in a session
// of its own, so that the terminal closing shows only as its input ending.
struct GoneCase {
  const char* name;
  bool own_session;
};

void PrintTo(const GoneCase& c, std::ostream* out) { *out << c.name; }

class TerminalClosedMidCall : public ::testing::TestWithParam<GoneCase> {};

TEST_P(TerminalClosedMidCall, FinishesTheLogLineAndEndsAtOnce) {
  testing_support::TempDir dir;
  testing_support::Pty modem;
  modem.StartRecording(true);
  dir.Write("PHONELIS", DirectoryFile(3));
  dir.Write("CONFDAT.DAT", SettingsFile({.comPort = 2, .logCalls = 1, .hangupWait = 1, .commandDelay = 1}));
  testing_support::TmuxOptions options;
  options.dir = dir.path();
  options.env = {"RINGLORE_COM2=" + modem.slave_path()};
  if (GetParam().own_session) RunInOwnSession(options);
  auto pane = std::make_unique<testing_support::TmuxPane>(options);
  const testing_support::TmuxPane& program = *pane;
  ASSERT_TRUE(PassOpeningScreen(program)) << program.Capture();
  ASSERT_TRUE(program.WaitFor(MainScreenClear)) << program.Capture();

  // Dial entry 1; the dial hangs up after a second and the call goes on.
  program.SendKeys("Enter");
  ASSERT_TRUE(program.WaitForText("Ready to Dial")) << program.Capture();
  program.SendKeys("Enter");
  ASSERT_TRUE(program.WaitFor([](const std::string& s) {
    return MainScreenClear(s) && testing_support::TmuxPane::Row(s, 25).find("Elapsed Time:") != std::string::npos;
  })) << program.Capture();
  const std::string before = dir.Read("DIALLOG.LOG");
  const size_t header = LogHeader().size();
  ASSERT_EQ(before.substr(0, header), LogHeader());
  ASSERT_EQ(before.size(), header + 71) << "the call's line waits for its elapsed time";

  const pid_t pid = program.ProgramPid();
  std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  comm >> name;
  ASSERT_EQ(name, "rlore") << "the process watched must be the program itself";
  const double cpu_before = CpuSecondsOf(pid);
  const auto killed = Clock::now();
  pane.reset();  // ends the tmux server: the pane's terminal goes away
  while (!ProcessGone(pid) && Clock::now() - killed < std::chrono::seconds(3))
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const double took = std::chrono::duration<double>(Clock::now() - killed).count();
  EXPECT_LT(took, 1.0) << "the program must end within a second of its terminal going away";
  if (!ProcessGone(pid)) {
    const double cpu = CpuSecondsOf(pid) - cpu_before;
    ::kill(pid, SIGKILL);
    FAIL() << "still running " << took << " s later, having used " << cpu << " s of processor time";
  }

  const std::string log = dir.Read("DIALLOG.LOG");
  ASSERT_EQ(log.size(), header + 81);
  EXPECT_EQ(log.substr(0, before.size()), before);
  const std::string line = log.substr(header);
  EXPECT_TRUE(FitsPattern(line, FinishedLogLinePattern(1))) << line;
  EXPECT_EQ(dir.Read("PHONELIS"), DirectoryFile(3));
}

INSTANTIATE_TEST_SUITE_P(Ways, TerminalClosedMidCall,
                         ::testing::Values(GoneCase{"PaneKilled", false}, GoneCase{"InputEnds", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace faults
