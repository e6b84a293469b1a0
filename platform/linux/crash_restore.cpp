#include "platform/linux/crash_restore.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iterator>
#include <string>

#include "platform/linux/terminfo.h"

namespace platform {
namespace {

// Faults, abort(), and every other signal whose default action ends the
// process and that the program does not handle itself. A signal that was
// ignored when the program started stays ignored.
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS,    SIGILL,  SIGFPE,  SIGABRT, SIGUSR1,   SIGUSR2, SIGALRM,
                                 SIGXCPU, SIGVTALRM, SIGPROF, SIGTRAP, SIGSYS,  SIGSTKFLT, SIGPWR};
// How long the handler waits for a terminal that takes no output before it
// gives up on the bytes: dying matters more than the screen.
constexpr int kWriteWaitMs = 500;

// Everything the handler needs is worked out beforehand: it may not
// allocate, and the terminfo entry may be gone by the time it runs.
int tty_fd = -1;
termios shell_settings{};
bool have_shell_settings = false;
char restore_bytes[256];
size_t restore_length = 0;

volatile sig_atomic_t armed = 0;
bool installed = false;
struct sigaction previous_actions[std::size(kCrashSignals)];
std::terminate_handler previous_terminate = nullptr;
// A stack of its own for the handler, so that it also runs when the fault
// was running out of stack.
alignas(16) char handler_stack[64 * 1024];

// Appends a terminfo string, or nothing when the terminal lacks it or it
// does not fit.
void AppendCapability(const char* name) {
  const std::string text = terminfo::String(name);
  if (restore_length + text.size() > sizeof restore_bytes) return;
  std::memcpy(restore_bytes + restore_length, text.data(), text.size());
  restore_length += text.size();
}

// Async-signal-safe: write, poll, fcntl and tcsetattr only.
void WriteRestoreBytes() {
  int flags = fcntl(tty_fd, F_GETFL);
  if (flags >= 0) fcntl(tty_fd, F_SETFL, flags | O_NONBLOCK);
  size_t done = 0;
  while (done < restore_length) {
    ssize_t n = write(tty_fd, restore_bytes + done, restore_length - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    pollfd out{tty_fd, POLLOUT, 0};
    if (n < 0 && errno == EAGAIN && poll(&out, 1, kWriteWaitMs) > 0) continue;
    break;
  }
  if (flags >= 0) fcntl(tty_fd, F_SETFL, flags);
}

void RestoreTerminal() {
  if (!armed) return;
  armed = 0;
  int saved_errno = errno;
  WriteRestoreBytes();
  if (have_shell_settings) tcsetattr(tty_fd, TCSANOW, &shell_settings);
  errno = saved_errno;
}

// Installed with SA_RESETHAND and SA_NODEFER: the default action is back
// and the signal not blocked, so raising it again ends the process the way
// the signal would have.
void OnCrashSignal(int sig) {
  RestoreTerminal();
  raise(sig);
}

[[noreturn]] void OnTerminate() {
  RestoreTerminal();
  // The runtime's own handler names the exception (now on the normal
  // screen) and aborts.
  if (previous_terminate != nullptr) previous_terminate();
  std::abort();
}

void UseHandlerStack() {
  stack_t current{};
  if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE)) return;  // one is set already
  stack_t stack{};
  stack.ss_sp = handler_stack;
  stack.ss_size = sizeof handler_stack;
  sigaltstack(&stack, nullptr);
}

void Install() {
  UseHandlerStack();
  struct sigaction action {};
  action.sa_handler = OnCrashSignal;
  action.sa_flags = SA_ONSTACK | SA_RESETHAND | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < std::size(kCrashSignals); ++i) {
    sigaction(kCrashSignals[i], nullptr, &previous_actions[i]);
    if (previous_actions[i].sa_handler != SIG_IGN) sigaction(kCrashSignals[i], &action, nullptr);
  }
  previous_terminate = std::set_terminate(OnTerminate);
  installed = true;
}

void Uninstall() {
  for (size_t i = 0; i < std::size(kCrashSignals); ++i) sigaction(kCrashSignals[i], &previous_actions[i], nullptr);
  std::set_terminate(previous_terminate);
  installed = false;
}

}  // namespace

void PrepareCrashRestore(int fd) {
  tty_fd = fd;
  have_shell_settings = tcgetattr(fd, &shell_settings) == 0;
  restore_length = 0;
  // Plain attributes, the normal cursor in the terminal's own shape, the
  // keypad's normal keys, then the normal screen buffer.
  for (const char* name : {"sgr0", "cnorm", "Se", "rmkx", "rmcup"}) AppendCapability(name);
}

void ArmCrashRestore() {
  if (tty_fd < 0) return;
  if (!installed) Install();
  armed = 1;
}

void DisarmCrashRestore() {
  armed = 0;
  if (installed) Uninstall();
}

}  // namespace platform
