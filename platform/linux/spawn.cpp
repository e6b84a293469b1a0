/*
 * Redirection, signal reset and the new process group are handed to posix_spawnp as file actions
 * and attributes, so they take effect in the child before the program runs and the caller's own
 * descriptors and signal state stay as they were.
 */
#include "platform/linux/spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

namespace platform {
namespace {

void AddStream(posix_spawn_file_actions_t& actions, int from, int stream) {
  // The copy made by dup2 does not inherit close-on-exec, so a pipe end opened with O_CLOEXEC
  // still reaches the program as its standard stream.
  if (from < 0)
    posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", stream == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
  else
    posix_spawn_file_actions_adddup2(&actions, from, stream);
}

}  // namespace

pid_t SpawnProgram(const std::vector<std::string>& argv, const SpawnStreams& streams) {
  if (argv.empty()) return -1;
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  AddStream(actions, streams.in, STDIN_FILENO);
  AddStream(actions, streams.out, STDOUT_FILENO);
  AddStream(actions, streams.err, STDERR_FILENO);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t defaults, none;
  sigemptyset(&defaults);
  for (int sig : {SIGPIPE, SIGXFSZ, SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGWINCH, SIGCHLD}) sigaddset(&defaults, sig);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setsigmask(&attr, &none);
  // Group 0 makes the child lead a new group numbered by its own pid, which is what lets
  // kill(-pid) reach it.
  posix_spawnattr_setpgroup(&attr, 0);
  // An attribute set above is ignored unless its flag is given here.
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
  pid_t pid = -1;
  int err = posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  return err == 0 ? pid : -1;
}

}  // namespace platform
