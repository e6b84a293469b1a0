/*
 * Runs the program through the shell with its output caught in files, and probes or holds the
 * directory's lock from the test process.
 */
#include "tests/support/program_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "tests/support/tmux.h"

namespace testing_support {

ProgramRun RunProgram(const std::string& folder, const std::string& args, const std::string& input,
                      const std::string& env) {
  // args and input go in unquoted, so args can hold several words; env stands before the program
  // as shell assignments.
  std::string command = "cd " + ShellQuoted(folder) + " && " + env + (env.empty() ? "" : " ") +
                        ShellQuoted(RINGLORE_BINARY) + " " + args + " <" + input + " >.out 2>.err";
  int status = std::system(command.c_str());
  ProgramRun r;
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = ReadWhole(folder + "/.out");
  r.err = ReadWhole(folder + "/.err");
  return r;
}

bool DirectoryLockHeld(const TempDir& dir) {
  // Without O_CREAT the probe leaves no file behind, and a missing one means not held.
  int fd = ::open((dir.path() + "/PHONELIS.LCK").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // flock locks belong to the open file, not the process, so a DirectoryLockHolder in this process
  // is seen too.
  bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

DirectoryLockHolder::DirectoryLockHolder(const TempDir& dir) {
  fd_ = ::open((dir.path() + "/PHONELIS.LCK").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  EXPECT_GE(fd_, 0);
  EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
}

DirectoryLockHolder::~DirectoryLockHolder() { Release(); }

void DirectoryLockHolder::Release() {
  if (fd_ >= 0) ::close(fd_);
  // Makes the destructor's call do nothing after an earlier Release.
  fd_ = -1;
}

}  // namespace testing_support
