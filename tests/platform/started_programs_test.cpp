// Programs started beside the program (the dial command) on Linux: input
// from /dev/null, output and error read without waiting, the exit code,
// programs that cannot start, and a program let go while it runs: drained,
// never killed by a closed pipe, and reaped.
#include "platform/linux/started_programs.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/fake_screen.h"
#include "tests/support/processes.h"

namespace {

using Clock = std::chrono::steady_clock;

// Reads until the program ended and its pipe is done, or 10 s passed.
std::string RunToEnd(platform::StartedProgram& program, int& code) {
  std::string out;
  auto deadline = Clock::now() + std::chrono::seconds(10);
  bool ended = false;
  while (Clock::now() < deadline) {
    ended = program.Ended(code);
    out += program.ReadOutput();
    if (ended) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(ended);
  return out + program.ReadOutput();
}

// Children of this process that have ended and wait to be reaped.
int Zombies() {
  int count = 0;
  DIR* dir = opendir("/proc");
  while (dirent* e = readdir(dir)) {
    std::ifstream stat(std::string("/proc/") + e->d_name + "/stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    long ppid = 0;
    if (sscanf(line.c_str() + close + 1, " %c %ld", &state, &ppid) == 2 && ppid == getpid() && state == 'Z') ++count;
  }
  closedir(dir);
  return count;
}

TEST(StartedPrograms, OutputErrorAndExitCodeWithNothingToRead) {
  platform::StartedPrograms programs;
  auto program = programs.Start({"sh", "-c", "echo out; echo err >&2; cat; readlink /proc/self/fd/0; exit 3"});
  ASSERT_NE(program, nullptr);
  EXPECT_TRUE(programs.AnyHeld());
  int code = 0;
  EXPECT_EQ(RunToEnd(*program, code), "out\nerr\n/dev/null\n");
  EXPECT_EQ(code, 3);
  program.reset();
  EXPECT_FALSE(programs.AnyHeld());
}

TEST(StartedPrograms, WordsReachTheProgramAsTheyAre) {
  platform::StartedPrograms programs;
  auto program = programs.Start({"printf", "%s|", "a;b $HOME", "$(id)"});
  ASSERT_NE(program, nullptr);
  int code = -5;
  EXPECT_EQ(RunToEnd(*program, code), "a;b $HOME|$(id)|");
  EXPECT_EQ(code, 0);
}

TEST(StartedPrograms, ProgramsThatCannotStart) {
  testing_support::TempDir dir;
  dir.Write("plain", "#!/bin/sh\necho hi\n");  // not executable
  platform::StartedPrograms programs;
  for (const std::string& name : {std::string("no-such-program-here"), dir.path() + "/plain", dir.path()}) {
    EXPECT_EQ(programs.Start({name}), nullptr) << name;
  }
  EXPECT_EQ(programs.Start({}), nullptr);
  EXPECT_FALSE(programs.AnyHeld());
}

TEST(StartedPrograms, OneLetGoRunsOnIsDrainedAndReaped) {
  testing_support::TempDir dir;
  platform::StartedPrograms programs;
  // More than a pipe holds, written after it was let go: with its output
  // neither drained nor kept open it would block or die of SIGPIPE.
  auto program =
      programs.Start({"sh", "-c",
                      "sleep 0.2; i=0; while [ $i -lt 5000 ]; do echo line line line line line; i=$((i+1)); done; "
                      "echo done > marker"});
  ASSERT_NE(program, nullptr);
  program.reset();
  // Its pipe is no longer watched: its output is discarded once a second.
  std::vector<pollfd> fds;
  programs.AddPollFds(fds);
  EXPECT_TRUE(fds.empty());
  auto deadline = Clock::now() + std::chrono::seconds(20);
  while (programs.AnyLetGo() && Clock::now() < deadline) {
    poll(nullptr, 0, 50);
    programs.DrainLetGo();
    programs.Service();
  }
  EXPECT_FALSE(programs.AnyLetGo()) << "it and its drainer were reaped";
  EXPECT_EQ(dir.Read("marker"), "done\n");
  EXPECT_EQ(Zombies(), 0);
}

TEST(StartedPrograms, AProgramThatWritesWithoutEndIsReadABoundedPieceAtATime) {
  platform::StartedPrograms programs;
  auto program = programs.Start({"head", "-c", "4000000", "/dev/zero"});
  ASSERT_NE(program, nullptr);
  poll(nullptr, 0, 200);
  std::string first = program->ReadOutput();
  EXPECT_GT(first.size(), 0u);
  EXPECT_LE(first.size(), 4096u);
  // Read, its pipe is not watched for a while: the window's pace.
  std::vector<pollfd> fds;
  programs.AddPollFds(fds);
  EXPECT_TRUE(fds.empty());
  program.reset();
  auto deadline = Clock::now() + std::chrono::seconds(20);
  while (programs.AnyLetGo() && Clock::now() < deadline) {
    poll(nullptr, 0, 50);
    programs.DrainLetGo();
    programs.Service();
  }
  EXPECT_FALSE(programs.AnyLetGo()) << "the rest was drained to its end";
  EXPECT_EQ(Zombies(), 0);
}

// At the end of the run every program still running ends, held or let go,
// with what it started, also one that ignores SIGTERM.
TEST(StartedPrograms, EndAllEndsEveryProgramAndItsGroup) {
  platform::StartedPrograms programs;
  // Each says its process id (its group's) when it is under way.
  auto held = programs.Start({"sh", "-c", "yes > /dev/null & echo $$; yes"});
  auto deaf = programs.Start({"sh", "-c", "trap '' TERM; echo $$; while :; do sleep 1; done"});
  auto let_go = programs.Start({"sh", "-c", "sleep 100 & echo $$; wait"});
  ASSERT_TRUE(held && deaf && let_go);
  std::vector<pid_t> groups;
  for (auto* program : {&held, &deaf, &let_go}) {
    std::string out;
    for (auto until = Clock::now() + std::chrono::seconds(10);
         out.find('\n') == std::string::npos && Clock::now() < until;) {
      poll(nullptr, 0, 20);
      out += (*program)->ReadOutput();
    }
    ASSERT_NE(out.find('\n'), std::string::npos) << out;
    groups.push_back(std::stoi(out));
  }
  let_go.reset();
  for (pid_t group : groups) EXPECT_GT(testing_support::LiveInGroup(group), 0);

  programs.EndAll();
  for (pid_t group : groups) EXPECT_EQ(testing_support::LiveInGroup(group), 0) << group;
  int code = 0;
  EXPECT_TRUE(held->Ended(code));
  EXPECT_FALSE(programs.AnyLetGo());
  EXPECT_EQ(Zombies(), 0);
}

}  // namespace
