#include "platform/linux/linux_platform.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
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
  // A started program's end wakes the wait; stops and restarts do not.
  sa.sa_flags = SA_RESTART | SA_NOCLDSTOP;
  ::sigaction(SIGCHLD, &sa, nullptr);
  // A stop from outside (kill -TSTP) gives the terminal back first, and a
  // continue takes it again; a suspend that was ignored stays ignored.
  sa.sa_flags = SA_RESTART;
  struct sigaction was {};
  ::sigaction(SIGTSTP, nullptr, &was);
  if (was.sa_handler != SIG_IGN) ::sigaction(SIGTSTP, &sa, nullptr);
  ::sigaction(SIGCONT, &sa, nullptr);
  ::signal(SIGPIPE, SIG_IGN);
  // A file-size limit reached in a save fails the write (EFBIG), so that
  // the save reports a disk error instead of the process ending mid-save.
  ::signal(SIGXFSZ, SIG_IGN);
}

// How long an Esc waits for the rest of an escape sequence.
constexpr double kEscapeDelayMs = 25;
// The wait for the next second ends this much after it began, so that the
// time read then is surely the new second's.
constexpr double kSecondSlackMs = 0.25;

timespec RealTime() {
  timespec ts{};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  return ts;
}

// What inotify reports as a change of the folder's contents.
constexpr uint32_t kFolderEvents =
    IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE | IN_DELETE_SELF | IN_MOVE_SELF;

// A variable of the environment, "" when it is not set.
std::string EnvironmentText(const char* name) {
  const char* text = std::getenv(name);
  return text != nullptr ? text : "";
}

}  // namespace

JobStopsByDefault::JobStopsByDefault() {
  struct sigaction stop_default {};
  stop_default.sa_handler = SIG_DFL;
  sigemptyset(&stop_default.sa_mask);
  ::sigaction(SIGTSTP, &stop_default, &saved_);
}

JobStopsByDefault::~JobStopsByDefault() { ::sigaction(SIGTSTP, &saved_, nullptr); }

void LinuxPlatform::StopAsAsked() {
  terminal_.Suspend();
  {
    JobStopsByDefault stops_by_default;
    ::raise(SIGTSTP);  // stops here until continued
  }
}

int LinuxPlatform::SignalPipe() { return signal_pipe[0]; }

std::string LinuxPlatform::TakeSignalsExceptChildren() {
  std::string kept;
  unsigned char sigs[64];
  ssize_t n;
  while ((n = ::read(signal_pipe[0], sigs, sizeof sigs)) > 0)
    for (ssize_t i = 0; i < n; ++i)
      if (sigs[i] != SIGCHLD) kept += static_cast<char>(sigs[i]);
  return kept;
}

void LinuxPlatform::PutBackSignals(const std::string& signals) {
  if (signals.empty()) return;
  [[maybe_unused]] ssize_t n = ::write(signal_pipe[1], signals.data(), signals.size());
}

LinuxPlatform::LinuxPlatform() {
  InstallSignals();
  // What the screen shows is sent before a print job can keep the program
  // waiting.
  printer_.SetBeforeWait([this] { Flush(); });
  printer_.SetEachSecond([this] {
    ServeSecondWithin(static_cast<long>(RealTime().tv_sec));
    Flush();
  });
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
  // When the program ends, so does a call a dial command is making.
  started_.EndAll();
  serial_.Close();
  if (inotify_fd_ >= 0) ::close(inotify_fd_);
  inotify_fd_ = -1;
  terminal_.Close();
  open_ = false;
}

double LinuxPlatform::MonotonicMs() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

void LinuxPlatform::HandleSignals() {
  unsigned char sigs[64];
  ssize_t n;
  int terminate = 0;
  bool child_ended = false;
  while ((n = ::read(signal_pipe[0], sigs, sizeof sigs)) > 0) {
    for (ssize_t i = 0; i < n; ++i) {
      if (sigs[i] == SIGWINCH) {
        terminal_.Resized();
        Flush();
      } else if (sigs[i] == SIGTERM || sigs[i] == SIGHUP) {
        terminate = sigs[i];
      } else if (sigs[i] == SIGCHLD) {
        child_ended = true;
      } else if (sigs[i] == SIGTSTP) {
        StopAsAsked();
      } else if (sigs[i] == SIGCONT) {
        // The shell had the terminal meanwhile: its settings and screen.
        terminal_.Resume();
        Flush();
      }
      // SIGINT and SIGQUIT: Ctrl-C and Ctrl-\ arrive as keys in raw mode;
      // a signal sent from elsewhere is ignored as the DOS program would.
    }
  }
  if (child_ended) started_.Service();
  if (terminate != 0) throw Terminated{terminate};
}

void LinuxPlatform::ReadTerminal() {
  unsigned char buf[256];
  ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) throw Terminated{0};  // the terminal went away
  for (ssize_t i = 0; i < n; ++i) decoder_.Add(buf[i]);
  // An Esc alone waits a moment for the rest of a sequence.
  escape_deadline_ = decoder_.Pending() ? MonotonicMs() + kEscapeDelayMs : kNoDeadline;
}

int LinuxPlatform::WatchFolder(const std::string& path) {
  if (inotify_fd_ < 0) inotify_fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (inotify_fd_ < 0) return -1;
  int wd = ::inotify_add_watch(inotify_fd_, path.c_str(), kFolderEvents | IN_ONLYDIR);
  return wd >= 0 ? wd + 1 : -1;  // watch ids start at 1
}

void LinuxPlatform::UnwatchFolder(int id) {
  if (inotify_fd_ < 0 || id <= 0) return;
  ::inotify_rm_watch(inotify_fd_, id - 1);
  std::erase(changed_folders_, id);
}

void LinuxPlatform::ReadFolderChanges() {
  alignas(inotify_event) char buf[4096];
  ssize_t n;
  while ((n = ::read(inotify_fd_, buf, sizeof buf)) > 0) {
    for (ssize_t at = 0; at < n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      if (e->mask & IN_IGNORED) continue;
      int id = e->wd + 1;
      if (std::find(changed_folders_.begin(), changed_folders_.end(), id) == changed_folders_.end())
        changed_folders_.push_back(id);
    }
  }
}

bool LinuxPlatform::ReadyEvent(EventKinds wanted, double until_ms, Event& event) {
  const double now = MonotonicMs();
  if (TimeEvent(wanted, now, until_ms, static_cast<long>(RealTime().tv_sec), event)) return true;
  if (wanted.Has(EventKind::kKey)) {
    if (TakeStuffed(event.key)) return true;
    if (decoder_.Pending() && now >= escape_deadline_) {
      decoder_.Timeout();
      escape_deadline_ = kNoDeadline;
    }
    if (decoder_.Next(event.key)) {
      NoteTyped(event.key);
      return true;
    }
  }
  if (wanted.Has(EventKind::kSerial) && serial_.Buffered()) {
    event.kind = EventKind::kSerial;
    return true;
  }
  if (wanted.Has(EventKind::kProgramExit) && started_.TakeEnded(event.id)) {
    event.kind = EventKind::kProgramExit;
    return true;
  }
  if (wanted.Has(EventKind::kProgramOutput) && started_.TakeOutputReady(event.id)) {
    event.kind = EventKind::kProgramOutput;
    return true;
  }
  if (wanted.Has(EventKind::kFolderChanged) && !changed_folders_.empty()) {
    event.kind = EventKind::kFolderChanged;
    event.id = changed_folders_.front();
    changed_folders_.erase(changed_folders_.begin());
    return true;
  }
  return false;
}

double LinuxPlatform::NextDeadline(EventKinds wanted, double until_ms) const {
  double next = until_ms;
  double at = 0;
  int id = 0;
  if (wanted.Has(EventKind::kTimer) && NextTimer(at, id)) next = std::min(next, at);
  if (wanted.Has(EventKind::kSecond)) {
    timespec ts = RealTime();
    double to_next = 1000.0 - ts.tv_nsec / 1e6 + kSecondSlackMs;
    timespec mono{};
    ::clock_gettime(CLOCK_MONOTONIC, &mono);
    next = std::min(next, mono.tv_sec * 1000.0 + mono.tv_nsec / 1e6 + to_next);
  }
  if (wanted.Has(EventKind::kKey) && decoder_.Pending()) next = std::min(next, escape_deadline_);
  return std::min(next, started_.NextWakeMs(wanted.Has(EventKind::kProgramOutput)));
}

void LinuxPlatform::Block(EventKinds wanted, double until_ms) {
  std::vector<pollfd> fds = {{signal_pipe[0], POLLIN, 0}};
  auto watch = [&fds](bool wanted_now, int fd) {
    if (!wanted_now || fd < 0) return -1;
    fds.push_back({fd, POLLIN, 0});
    return static_cast<int>(fds.size()) - 1;
  };
  const int terminal = watch(wanted.Has(EventKind::kKey), STDIN_FILENO);
  // Bytes already in the receive buffer are ready; the device is watched
  // only for more when the buffer is empty.
  const int serial = watch(wanted.Has(EventKind::kSerial) && !serial_.Buffered(), serial_.fd());
  const int folders = watch(wanted.Has(EventKind::kFolderChanged), inotify_fd_);
  const size_t programs = fds.size();
  // A held program's end comes by SIGCHLD; its pipe is watched for output.
  if (wanted.Has(EventKind::kProgramOutput)) started_.AddPollFds(fds);

  double deadline = NextDeadline(wanted, until_ms);
  timespec timeout{};
  timespec* timeout_at = nullptr;
  if (deadline != kNoDeadline) {
    double ms = std::max(0.0, deadline - MonotonicMs());
    timeout = {static_cast<time_t>(ms / 1000), static_cast<long>(std::fmod(ms, 1000.0) * 1e6)};
    timeout_at = &timeout;
  }
  Flush();
  int ready = ::ppoll(fds.data(), fds.size(), timeout_at, nullptr);
  started_.DrainLetGo();
  if (ready <= 0) return;
  if (fds[0].revents & POLLIN) HandleSignals();
  if (serial >= 0 && fds[serial].revents != 0) serial_.Pump();
  if (folders >= 0 && fds[folders].revents != 0) ReadFolderChanges();
  std::vector<pollfd> program_fds(fds.begin() + static_cast<long>(programs), fds.end());
  if (std::any_of(program_fds.begin(), program_fds.end(), [](const pollfd& p) { return p.revents != 0; })) {
    started_.NoteReadable(program_fds);
    started_.Service();
  }
  if (terminal >= 0 && (fds[terminal].revents & (POLLIN | POLLHUP | POLLERR))) ReadTerminal();
}

Event LinuxPlatform::WaitEvent(EventKinds wanted, double until_ms) {
  Event event;
  while (!ReadyEvent(wanted, until_ms, event)) Block(wanted, until_ms);
  return event;
}

void LinuxPlatform::DiscardTypedAhead() {
  // Keys already decoded and bytes waiting in the terminal are dropped, as
  // the BIOS buffer was emptied.
  decoder_.Clear();
  if (open_) ::tcflush(STDIN_FILENO, TCIFLUSH);
}

DateTime LinuxPlatform::Now() {
  // Not time(): it reads a coarse clock that may still give the old second
  // just after the wait for the new one ended.
  time_t t = RealTime().tv_sec;
  tm local{};
  ::localtime_r(&t, &local);
  return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

double LinuxPlatform::SecondsOfDay() {
  timespec ts = RealTime();
  tm local{};
  ::localtime_r(&ts.tv_sec, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + ts.tv_nsec / 1e9;
}

std::string LinuxPlatform::DialCommandText() { return EnvironmentText("RINGLORE_DIALER"); }
std::string LinuxPlatform::HangUpCommandText() { return EnvironmentText("RINGLORE_HANGUP"); }
std::string LinuxPlatform::CallerIdCommandText() { return EnvironmentText("RINGLORE_CALLERID"); }
std::string LinuxPlatform::OnCallCommandText() { return EnvironmentText("RINGLORE_ONCALL"); }

bool LinuxPlatform::CheckSerialDevice(const std::string& device, long speed, std::string& report) {
  return CheckModemDevice(device, speed, report, kModemAnswerMs, CallerIdCommandText());
}

bool LinuxPlatform::ProgramFound(const std::string& program) { return FindProgram(program, std::getenv("PATH")); }

double LinuxPlatform::Random() { return std::uniform_real_distribution<double>(0.0, 1.0)(random_); }

bool StandardOutputIsTerminal() { return ::isatty(STDOUT_FILENO) == 1; }

}  // namespace platform
