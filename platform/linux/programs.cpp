// Other programs: the user's shell, and the common way of handing the
// terminal to a child and taking it back.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/linux/linux_platform.h"

namespace platform {

RunResult LinuxPlatform::RunChild(const std::vector<std::string>& argv) {
  RunResult result;
  if (argv.empty()) return result;
  terminal_.Suspend();
  // The child has the terminal: a suspend key stops it and this program
  // together, as the shell expects of a foreground job.
  JobStopsByDefault stops_by_default;
  // A pipe closed by a successful exec tells the parent the program started.
  int status_pipe[2];
  if (::pipe2(status_pipe, O_CLOEXEC) != 0) return result;
  pid_t pid = ::fork();
  if (pid < 0) {
    ::close(status_pipe[0]);
    ::close(status_pipe[1]);
    return result;
  }
  if (pid == 0) {
    ::close(status_pipe[0]);
    for (int sig : {SIGTERM, SIGHUP, SIGWINCH, SIGINT, SIGQUIT, SIGPIPE, SIGXFSZ}) ::signal(sig, SIG_DFL);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    int err = errno;
    [[maybe_unused]] ssize_t n = ::write(status_pipe[1], &err, sizeof err);
    ::_exit(127);
  }
  ::close(status_pipe[1]);
  int exec_errno = 0;
  ssize_t got;
  while ((got = ::read(status_pipe[0], &exec_errno, sizeof exec_errno)) < 0 && errno == EINTR) {
  }
  ::close(status_pipe[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.started = got == 0;
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // The child may have left bytes or changed modes; the next Flush repaints.
  DiscardTypedAhead();
  return result;
}

// $SHELL names the program itself, without arguments. When it cannot be
// run (missing, a directory, a value with arguments), /bin/sh is.
RunResult LinuxPlatform::RunShell() {
  const char* shell = std::getenv("SHELL");
  if (shell != nullptr && *shell != '\0') {
    RunResult result = RunChild({shell});
    if (result.started) return result;
  }
  return RunChild({"/bin/sh"});
}

}  // namespace platform
