// The built program and signals sent from outside: every signal whose
// default action ends it gives the terminal back first (the shell's line
// settings, the normal screen, the cursor shown), and a stop from outside
// gives it back until the shell continues the program, which then takes it
// again and draws its screen whole.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "tests/app/program_checks.h"
#include "tests/app/program_files.h"
#include "tests/support/fake_screen.h"

namespace faults {
namespace {

using testing_support::TmuxPane;

struct EndingSignal {
  const char* name;
  int signal;
};

void PrintTo(const EndingSignal& c, std::ostream* out) { *out << c.name; }

class EndingSignalTest : public ::testing::TestWithParam<EndingSignal> {};

TEST_P(EndingSignalTest, GivesTheTerminalBackAndEndsOfIt) {
  testing_support::TempDir dir;
  dir.Write("PHONELIS", DirectoryFile(3));
  testing_support::TmuxOptions options;
  options.args = {"/N"};
  options.dir = dir.path();
  TmuxPane program(options);
  ASSERT_TRUE(PassOpeningScreen(program)) << program.Capture();
  ASSERT_TRUE(program.WaitFor(MainScreenClear)) << program.Capture();
  ASSERT_EQ(program.Format("#{alternate_on}"), "1");

  ASSERT_EQ(::kill(program.ProgramPid(), GetParam().signal), 0);
  EXPECT_EQ(program.WaitForExit(10), 128 + GetParam().signal) << program.Capture();
  EXPECT_FALSE(program.SttyBefore().empty());
  EXPECT_EQ(program.SttyAfter(), program.SttyBefore());
  EXPECT_EQ(program.Format("#{alternate_on} #{cursor_flag}"), "0 1");
  EXPECT_EQ(dir.Read("PHONELIS"), DirectoryFile(3));
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignalTest,
                         ::testing::Values(EndingSignal{"Usr1", SIGUSR1}, EndingSignal{"Usr2", SIGUSR2},
                                           EndingSignal{"Alarm", SIGALRM}, EndingSignal{"CpuLimit", SIGXCPU},
                                           EndingSignal{"VirtualAlarm", SIGVTALRM}, EndingSignal{"Profile", SIGPROF},
                                           EndingSignal{"Trap", SIGTRAP}, EndingSignal{"BadSystemCall", SIGSYS},
                                           EndingSignal{"StackFault", SIGSTKFLT}, EndingSignal{"Power", SIGPWR}),
                         [](const auto& info) { return std::string(info.param.name); });

// What `stty -a` typed in the pane's shell shows about line editing and
// echo: "icanon echo" when the shell has them, "-icanon -echo" when raw.
std::string LineModes(const TmuxPane& shell, const std::string& marker) {
  shell.SendText("stty -a | tr ' ' '\\n' | grep -xE -- '-?(icanon|echo)' | tr '\\n' ' '; echo " + marker + "\n");
  std::string screen;
  shell.WaitFor([&](const std::string& s) { return s.find(" " + marker) != std::string::npos; }, 10, &screen);
  size_t end = screen.find(" " + marker);
  if (end == std::string::npos) return "no answer: " + screen;
  size_t begin = screen.rfind('\n', end);
  return screen.substr(begin + 1, end - begin - 1);
}

TEST(StopTest, AStopFromOutsideGivesTheTerminalToTheShellAndFgRedraws) {
  testing_support::TempDir dir;
  dir.Write("PHONELIS", DirectoryFile(3));
  testing_support::TmuxOptions options;
  options.dir = dir.path();
  options.binary = "/bin/bash";
  options.args = {"--norc", "--noprofile", "-i"};
  options.env = {"PS1=$ "};
  TmuxPane shell(options);
  ASSERT_TRUE(shell.WaitForText("$")) << shell.Capture();
  shell.SendText(testing_support::ShellQuoted(RINGLORE_BINARY) + " /N\n");
  ASSERT_TRUE(PassOpeningScreen(shell)) << shell.Capture();
  ASSERT_TRUE(shell.WaitFor(MainScreenClear)) << shell.Capture();
  const std::string pid = testing_support::ShellOutput("pgrep -P " + std::to_string(shell.ProgramPid()));
  ASSERT_FALSE(pid.empty());

  ASSERT_EQ(::kill(std::stoi(pid), SIGTSTP), 0);
  ASSERT_TRUE(shell.WaitForText("Stopped")) << shell.Capture();
  EXPECT_EQ(shell.Format("#{alternate_on} #{cursor_flag}"), "0 1");
  EXPECT_EQ(LineModes(shell, "stopped"), "icanon echo");

  shell.SendText("fg\n");
  ASSERT_TRUE(shell.WaitFor(MainScreenClear, 10)) << shell.Capture();
  EXPECT_EQ(shell.Format("#{alternate_on}"), "1");
  shell.SendKeys("Escape");
  ASSERT_TRUE(shell.WaitForText("$")) << shell.Capture();
  EXPECT_EQ(LineModes(shell, "ended"), "icanon echo");
}

}  // namespace
}  // namespace faults
