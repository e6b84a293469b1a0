#include "platform/linux/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "platform/linux/command_words.h"
#include "platform/linux/spawn.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// Whole milliseconds to the deadline, rounded up: a wait of that long ends
// at or after the deadline, never just before it.
int MsLeft(Clock::time_point deadline) {
  auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// The longest single wait on a descriptor that takes nothing: a few
// wake-ups a second while a printer is off line.
constexpr int kLongestWriteWaitMs = 200;

// Writes all bytes to a non-blocking descriptor, giving up when it takes
// nothing for give_up_ms; only the waiting counts, from the first write it
// refused since it last took bytes. Devices that do not support poll
// report ready at once; the short sleep then keeps the retry from
// spinning. before_wait runs once before the first wait.
bool WriteWithin(int fd, const std::string& bytes, int give_up_ms, const std::function<void()>& before_wait) {
  size_t done = 0;
  std::optional<Clock::time_point> deadline;
  bool waited = false;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      deadline.reset();
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) return false;
    if (!waited && before_wait) before_wait();
    waited = true;
    if (!deadline) deadline = Clock::now() + std::chrono::milliseconds(give_up_ms);
    int left = MsLeft(*deadline);
    if (left == 0) return false;
    pollfd p{fd, POLLOUT, 0};
    if (::poll(&p, 1, std::min(left, kLongestWriteWaitMs)) > 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// SIGPIPE stays blocked while a command's input is written, so that a
// command that ends without reading its job cannot end the program; a
// SIGPIPE raised meanwhile is taken off again.
class PipeSignalBlock {
 public:
  PipeSignalBlock() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    was_pending_ = sigismember(&pending, SIGPIPE) == 1;
    sigprocmask(SIG_BLOCK, &pipe_, &old_);
  }
  ~PipeSignalBlock() {
    if (!was_pending_) {
      timespec zero{};
      while (sigtimedwait(&pipe_, nullptr, &zero) > 0) {
      }
    }
    sigprocmask(SIG_SETMASK, &old_, nullptr);
  }

 private:
  sigset_t pipe_{}, old_{};
  bool was_pending_ = false;
};

// A descriptor that becomes readable when the process ends (Linux 5.3 on);
// -1 where the kernel has none.
int OpenPidFd(pid_t pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }

// Whole milliseconds to the clock's next second, and one more.
int MsToNextSecond() {
  timespec ts{};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<int>(1000 - ts.tv_nsec / 1000000) + 1;
}

// True when the child ends with exit code 0 within give_up_ms; one that is
// still running then is killed. The wait sleeps on the child's pidfd until
// it ends or the time is up, and wakes at each second of the clock for
// each_second; without a pidfd it looks a few times a second.
bool EndsWell(pid_t pid, int give_up_ms, const std::function<void()>& each_second) {
  auto deadline = Clock::now() + std::chrono::milliseconds(give_up_ms);
  int pidfd = OpenPidFd(pid);
  int status = 0;
  pid_t got;
  for (;;) {
    got = ::waitpid(pid, &status, WNOHANG);
    if (got == pid || (got < 0 && errno != EINTR)) break;
    int left = MsLeft(deadline);
    if (got == 0 && left == 0) {
      ::kill(-pid, SIGKILL);
      ::kill(pid, SIGKILL);
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      got = -1;
      break;
    }
    if (pidfd >= 0) {
      pollfd p{pidfd, POLLIN, 0};
      // Interrupted, or at the next second: looks again.
      if (::poll(&p, 1, each_second ? std::min(left, MsToNextSecond()) : left) == 0 && each_second) each_second();
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(std::min(left, kLongestWriteWaitMs)));
      if (each_second) each_second();
    }
  }
  if (pidfd >= 0) ::close(pidfd);
  return got == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

std::string PrinterTarget(const char* variable, const char* path) {
  if (variable != nullptr && *variable != '\0') return variable;
  for (const char* spooler : {"lp", "lpr"})
    if (FindProgram(spooler, path)) return std::string("|") + spooler;
  return "/dev/lp0";
}

bool LinuxPrinter::Begin() {
  Abort();
  if (before_wait_) before_wait_();
  const char* variable = std::getenv("RINGLORE_PRINTER");
  bool named = !fixed_target_.empty() || (variable != nullptr && *variable != '\0');
  target_ = !fixed_target_.empty() ? fixed_target_ : PrinterTarget(variable, std::getenv("PATH"));
  to_command_ = target_[0] == '|';
  create_ = named;
  return to_command_ || OpenDevice();
}

bool LinuxPrinter::Write(const std::string& bytes) {
  if (target_.empty()) return false;
  if (to_command_) {
    job_ += bytes;
    return true;
  }
  // A device that failed is opened again, so a printer switched off and on,
  // or plugged in again, takes the next line.
  if (fd_ < 0 && !OpenDevice()) return false;
  if (WriteDevice(bytes)) return true;
  CloseDevice();
  return false;
}

bool LinuxPrinter::End() {
  if (to_command_) {
    if (before_wait_) before_wait_();
    if (!RunCommand()) return false;
    job_.clear();
    return true;
  }
  if (fd_ < 0) return true;
  bool ok = ::close(fd_) == 0;
  fd_ = -1;
  return ok;
}

void LinuxPrinter::Abort() {
  job_.clear();
  CloseDevice();
}

bool LinuxPrinter::OpenDevice() {
  // Non-blocking, so that a printer that is off line cannot hang the open
  // or a write; WriteDevice waits a few seconds at most.
  int flags = O_WRONLY | O_APPEND | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | (create_ ? O_CREAT : 0);
  fd_ = ::open(target_.c_str(), flags, 0666);
  return fd_ >= 0;
}

void LinuxPrinter::CloseDevice() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool LinuxPrinter::WriteDevice(const std::string& bytes) { return WriteWithin(fd_, bytes, give_up_ms_, before_wait_); }

bool LinuxPrinter::RunCommand() {
  std::vector<std::string> argv = SplitCommand(target_.substr(1));
  if (argv.empty()) return false;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return false;
  // The job on its input; its output thrown away, since the screen belongs
  // to the program.
  pid_t pid = SpawnProgram(argv, {.in = fds[0], .out = -1, .err = -1});
  ::close(fds[0]);
  if (pid < 0) {
    ::close(fds[1]);
    return false;
  }
  {
    PipeSignalBlock block;
    ::fcntl(fds[1], F_SETFL, O_NONBLOCK);
    // A command that stops reading has had its say through its exit code.
    WriteWithin(fds[1], job_, give_up_ms_, nullptr);
    ::close(fds[1]);
  }
  return EndsWell(pid, give_up_ms_, each_second_);
}

}  // namespace platform
