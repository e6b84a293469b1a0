#include "platform/linux/linux_platform.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/time.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "platform/linux/command_words.h"
#include "platform/linux/modem_check.h"
#include "platform/write_all.h"

namespace platform {
namespace {

// Signals are turned into bytes on a pipe so that the key wait sees them.
int signal_pipe[2] = {-1, -1};

void OnSignal(int sig) {
  int saved = errno;
  unsigned char b = static_cast<unsigned char>(sig);
  [[maybe_unused]] ssize_t n = ::write(signal_pipe[1], &b, 1);
  errno = saved;
}

void InstallSignals() {
  if (signal_pipe[0] >= 0) return;
  if (::pipe2(signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigemptyset(&sa.sa_mask);
  for (int sig : {SIGTERM, SIGHUP, SIGWINCH, SIGINT, SIGQUIT}) ::sigaction(sig, &sa, nullptr);
  ::signal(SIGPIPE, SIG_IGN);
}

// While a modem conversation holds the port, or the dial command runs, the
// dialer watches the time of day for its hang-up; a shorter cap keeps that
// within a tenth of a second, near the PC timer's 55 ms tick.
constexpr int kSerialWaitCapMs = 100;
// How long an Esc waits for the rest of an escape sequence.
constexpr int kEscapeDelayMs = 25;

// A variable of the environment, "" when it is not set.
std::string EnvironmentText(const char* name) {
  const char* text = std::getenv(name);
  return text != nullptr ? text : "";
}

}  // namespace

LinuxPlatform::LinuxPlatform() {
  InstallSignals();
  // What the screen shows is sent before a print job can keep the program
  // waiting.
  printer_.SetBeforeWait([this] { Flush(); });
}

LinuxPlatform::~LinuxPlatform() { Shutdown(); }

std::string LinuxPlatform::Open() {
  std::string err = terminal_.Open();
  open_ = err.empty();
  return err;
}

void LinuxPlatform::Flush() { terminal_.Present(video_, cursor_); }

bool LinuxPlatform::SaveFile(const std::string& dos_name, const std::string& bytes) {
  Flush();  // the save's message shows while the disk works
  return Platform::SaveFile(dos_name, bytes);
}

void LinuxPlatform::Bell() { terminal_.Bell(); }

void LinuxPlatform::PlainScreen(const std::string& text) {
  terminal_.Suspend();
  // Clear the plain screen and home the cursor, then the text.
  WriteAll(STDOUT_FILENO, "\x1b[H\x1b[2J" + text);
}

void LinuxPlatform::Shutdown() {
  serial_.Close();
  terminal_.Close();
  open_ = false;
}

int LinuxPlatform::MsToNextSecond() const {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<int>(1000 - ts.tv_nsec / 1000000) + 1;
}

void LinuxPlatform::HandleSignals() {
  unsigned char sigs[64];
  ssize_t n;
  int terminate = 0;
  while ((n = ::read(signal_pipe[0], sigs, sizeof sigs)) > 0) {
    for (ssize_t i = 0; i < n; ++i) {
      if (sigs[i] == SIGWINCH) {
        terminal_.Resized();
        Flush();
      } else if (sigs[i] == SIGTERM || sigs[i] == SIGHUP) {
        terminate = sigs[i];
      }
      // SIGINT and SIGQUIT: Ctrl-C and Ctrl-\ arrive as keys in raw mode;
      // a signal sent from elsewhere is ignored as the DOS program would.
    }
  }
  if (terminate != 0) throw Terminated{terminate};
}

void LinuxPlatform::ReadTerminal() {
  unsigned char buf[256];
  ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) throw Terminated{0};  // the terminal went away
  for (ssize_t i = 0; i < n; ++i) decoder_.Add(buf[i]);
}

void LinuxPlatform::WaitForInput(int timeout_ms) {
  std::vector<pollfd> fds = {{STDIN_FILENO, POLLIN, 0}, {signal_pipe[0], POLLIN, 0}, {serial_.fd(), POLLIN, 0}};
  // The started programs' pipes: the dial command's output wakes the wait.
  started_.AddPollFds(fds);
  int ready = ::poll(fds.data(), fds.size(), timeout_ms);
  started_.Service();
  if (ready <= 0) return;
  if (fds[1].revents & POLLIN) HandleSignals();
  if (fds[2].revents != 0) serial_.Pump();
  if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) ReadTerminal();
}

std::string LinuxPlatform::PollKey() {
  std::string key;
  if (TakeStuffed(key)) return key;
  if (!decoder_.Next(key)) {
    Flush();
    // Serial bytes already taken into the receive buffer do not make the
    // device readable again: the dialer takes one a pass, so the wait must
    // not block while any are left.
    // Otherwise nothing but a key, a signal or the clock's next second
    // wakes the program.
    int wait_ms = MsToNextSecond();
    if (serial_.IsOpen() || started_.AnyHeld()) wait_ms = std::min(kSerialWaitCapMs, wait_ms);
    if (serial_.DataWaiting()) wait_ms = 0;
    WaitForInput(decoder_.Pending() ? kEscapeDelayMs : wait_ms);
    // An Esc alone waits a moment for the rest of a sequence.
    while (decoder_.Pending()) {
      pollfd fd{STDIN_FILENO, POLLIN, 0};
      if (::poll(&fd, 1, kEscapeDelayMs) <= 0) {
        decoder_.Timeout();
        break;
      }
      ReadTerminal();
    }
    if (!decoder_.Next(key)) return "";
  }
  NoteTyped(key);
  return key;
}

void LinuxPlatform::DiscardTypedAhead() {
  // Keys already decoded and bytes waiting in the terminal are dropped, as
  // the BIOS buffer was emptied.
  decoder_.Clear();
  if (open_) ::tcflush(STDIN_FILENO, TCIFLUSH);
}

DateTime LinuxPlatform::Now() {
  time_t t = ::time(nullptr);
  tm local{};
  ::localtime_r(&t, &local);
  return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

double LinuxPlatform::SecondsOfDay() {
  timespec ts{};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  tm local{};
  ::localtime_r(&ts.tv_sec, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + ts.tv_nsec / 1e9;
}

void LinuxPlatform::SleepMs(double ms) {
  Flush();
  if (ms <= 0) return;
  timespec left{static_cast<time_t>(ms / 1000), static_cast<long>(std::fmod(ms, 1000.0) * 1e6)};
  while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

std::string LinuxPlatform::DialCommandText() { return EnvironmentText("RINGLORE_DIALER"); }
std::string LinuxPlatform::HangUpCommandText() { return EnvironmentText("RINGLORE_HANGUP"); }
std::string LinuxPlatform::CallerIdCommandText() { return EnvironmentText("RINGLORE_CALLERID"); }
std::string LinuxPlatform::OnCallCommandText() { return EnvironmentText("RINGLORE_ONCALL"); }

bool LinuxPlatform::CheckSerialDevice(const std::string& device, long speed, std::string& report) {
  return CheckModemDevice(device, speed, report);
}

bool LinuxPlatform::ProgramFound(const std::string& program) { return FindProgram(program, std::getenv("PATH")); }

double LinuxPlatform::Random() { return std::uniform_real_distribution<double>(0.0, 1.0)(random_); }

bool LinuxPlatform::ClockTicked() {
  long second = static_cast<long>(::time(nullptr));
  if (second == last_tick_second_) return false;
  last_tick_second_ = second;
  return true;
}

bool StandardOutputIsTerminal() { return ::isatty(STDOUT_FILENO) == 1; }

}  // namespace platform
