// Other programs: the user's shell, and the common way of handing the
// terminal to a child and taking it back.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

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
  if (got == 0 && away_serve_ != nullptr) {
    ServeWhileChildRuns(pid, status);
  } else {
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  result.started = got == 0;
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // The child may have left bytes or changed modes; the next Flush repaints.
  DiscardTypedAhead();
  return result;
}

// The child has the terminal: the wait here watches only the serial line
// and the timers the away service wants, and the signals; the let-go
// programs' output is discarded on its once-a-second wake-up. The child's
// end comes by SIGCHLD; every other signal is put back on the pipe for the
// first wait after the return, so that SIGTERM ends the program only once
// the terminal is its own again.
void LinuxPlatform::ServeWhileChildRuns(pid_t pid, int& status) {
  std::string held_signals;
  EventKinds kinds = away_kinds_;
  for (;;) {
    pid_t ended = ::waitpid(pid, &status, WNOHANG);
    if (ended == pid || (ended < 0 && errno != EINTR)) break;
    std::vector<pollfd> fds = {{SignalPipe(), POLLIN, 0}};
    const bool serial_wanted = kinds.Has(EventKind::kSerial) && serial_.fd() >= 0 && !serial_.Buffered();
    if (serial_wanted) fds.push_back({serial_.fd(), POLLIN, 0});
    double at = 0;
    int id = 0;
    double wake = kinds.Has(EventKind::kTimer) && NextTimer(at, id) ? at : kNoDeadline;
    wake = std::min(wake, started_.NextWakeMs(false));
    double ms = wake == kNoDeadline ? -1 : std::max(0.0, wake - MonotonicMs());
    if (kinds.Has(EventKind::kSerial) && serial_.Buffered()) ms = 0;
    timespec timeout{static_cast<time_t>(ms / 1000), static_cast<long>(std::fmod(std::max(ms, 0.0), 1000.0) * 1e6)};
    const int ready = ::ppoll(fds.data(), fds.size(), ms < 0 ? nullptr : &timeout, nullptr);
    started_.DrainLetGo();
    if (ready > 0) {
      if (fds[0].revents & POLLIN) held_signals += TakeSignalsExceptChildren();
      if (serial_wanted && fds[1].revents != 0) serial_.Pump();
    }
    started_.Service();
    Event event;
    while (away_serve_ != nullptr && ReadyEvent(kinds, kNoDeadline, event)) {
      away_serve_(event);
      // Bytes nobody took would be ready again at once.
      if (event.kind == EventKind::kSerial && serial_.Buffered()) kinds = kinds.Without(EventKind::kSerial);
    }
  }
  PutBackSignals(held_signals);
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
