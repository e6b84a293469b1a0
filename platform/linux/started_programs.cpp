#include "platform/linux/started_programs.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <limits>

#include "platform/linux/spawn.h"

namespace platform {
namespace {

// The most one read of a held program's pipe takes: a program that writes
// without end neither grows the memory nor holds up the dial window's pass.
constexpr size_t kReadLimit = 4096;
// A held program's pipe is watched again this long after a read: output
// comes at the pace the window shows it, and a program that writes without
// end waits on its full pipe instead of keeping this one busy.
constexpr double kOutputPaceMs = 50;
// A let-go program's output is discarded at most once a second, at most
// this much at a time: a quiet program never blocks on a full pipe, and one
// that floods it costs one wake-up a second.
constexpr double kDrainEveryMs = 1000;
constexpr size_t kDrainLimit = 1 << 20;
// How long a program still running at the end has after SIGTERM before
// SIGKILL.
constexpr double kEndGraceMs = 2000;

double NowMs() {
  timespec ts{};
  ::clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

// Reads what the pipe holds, up to limit bytes; false once it reached end
// of file or failed.
bool ReadAvailable(int fd, std::string* into, size_t limit = kReadLimit) {
  char chunk[4096];
  for (size_t taken = 0; taken < limit;) {
    ssize_t n = ::read(fd, chunk, std::min(sizeof chunk, limit - taken));
    if (n > 0) {
      if (into != nullptr) into->append(chunk, static_cast<size_t>(n));
      taken += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  }
  return true;
}

void CloseFd(int& fd) {
  if (fd < 0) return;
  ::close(fd);
  fd = -1;
}

// True when the child ended (or is no child of ours any more).
bool Reap(pid_t pid, int& exit_code) {
  int status = 0;
  pid_t got;
  while ((got = ::waitpid(pid, &status, WNOHANG)) < 0 && errno == EINTR) {
  }
  if (got == 0) return false;
  exit_code = got == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return true;
}

// The object the holder keeps; the program's state stays with the owner,
// which the event wait asks.
class LinuxStartedProgram final : public StartedProgram {
 public:
  LinuxStartedProgram(StartedPrograms& owner, int id) : StartedProgram(id), owner_(owner) {}
  ~LinuxStartedProgram() override { owner_.LetGo(Id()); }
  LinuxStartedProgram(const LinuxStartedProgram&) = delete;
  LinuxStartedProgram& operator=(const LinuxStartedProgram&) = delete;

  std::string ReadOutput() override { return owner_.ReadOutput(Id()); }
  bool Ended(int& exit_code) override { return owner_.Ended(Id(), exit_code); }

 private:
  StartedPrograms& owner_;
};

}  // namespace

std::unique_ptr<StartedProgram> StartedPrograms::Start(const std::vector<std::string>& argv) {
  Service();
  if (argv.empty() || argv[0].empty()) return nullptr;
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return nullptr;
  // Input from /dev/null, output and error on the pipe.
  pid_t pid = SpawnProgram(argv, {.in = -1, .out = out[1], .err = out[1]});
  ::close(out[1]);
  if (pid < 0) {
    ::close(out[0]);
    return nullptr;
  }
  ::fcntl(out[0], F_SETFL, ::fcntl(out[0], F_GETFL) | O_NONBLOCK);
  held_.push_back({.id = ++last_id_, .pid = pid, .fd = out[0]});
  return std::make_unique<LinuxStartedProgram>(*this, last_id_);
}

StartedPrograms::Held* StartedPrograms::Find(int id) {
  auto h = std::find_if(held_.begin(), held_.end(), [id](const Held& h) { return h.id == id; });
  return h == held_.end() ? nullptr : &*h;
}

void StartedPrograms::CheckEnd(Held& h) {
  if (!h.ended) h.ended = Reap(h.pid, h.exit_code);
}

std::string StartedPrograms::ReadOutput(int id) {
  std::string out;
  Held* h = Find(id);
  if (h == nullptr) return out;
  h->output_ready = false;
  h->watch_from_ms = NowMs() + kOutputPaceMs;
  // A pipe at its end would make every poll return at once: it is closed.
  if (h->fd >= 0 && !ReadAvailable(h->fd, &out)) {
    ::close(h->fd);
    h->fd = -1;
  }
  return out;
}

bool StartedPrograms::Ended(int id, int& exit_code) {
  Held* h = Find(id);
  if (h == nullptr) return false;
  CheckEnd(*h);
  exit_code = h->exit_code;
  return h->ended;
}

void StartedPrograms::LetGo(int id) {
  Held* h = Find(id);
  if (h == nullptr) return;
  pid_t pid = h->ended ? -1 : h->pid;
  int fd = h->fd;
  std::erase_if(held_, [id](const Held& held) { return held.id == id; });
  if (pid < 0 && fd < 0) return;
  // Room for what a second of discarding takes (where the system allows
  // a pipe that large).
  if (fd >= 0) ::fcntl(fd, F_SETPIPE_SZ, static_cast<int>(kDrainLimit));
  loose_.push_back({pid, fd});
  Service();
}

void StartedPrograms::AddPollFds(std::vector<pollfd>& fds) const {
  const double now = NowMs();
  for (const Held& h : held_)
    if (h.fd >= 0 && h.watch_from_ms <= now) fds.push_back({h.fd, POLLIN, 0});
}

double StartedPrograms::NextWakeMs(bool with_held) const {
  const double now = NowMs();
  double next = std::numeric_limits<double>::infinity();
  if (with_held)
    for (const Held& h : held_)
      if (h.fd >= 0 && h.watch_from_ms > now) next = std::min(next, h.watch_from_ms);
  if (std::any_of(loose_.begin(), loose_.end(), [](const Loose& l) { return l.fd >= 0; }))
    next = std::min(next, next_drain_ms_);
  return next;
}

void StartedPrograms::DrainLetGo() {
  const double now = NowMs();
  if (now < next_drain_ms_) return;
  next_drain_ms_ = now + kDrainEveryMs;
  for (Loose& l : loose_) {
    if (l.fd >= 0 && !ReadAvailable(l.fd, nullptr, kDrainLimit)) {
      ::close(l.fd);
      l.fd = -1;
    }
  }
  Service();
}

void StartedPrograms::EndAll() {
  // Each program leads a process group of its own: what it started ends
  // with it.
  std::vector<pid_t> leaders;
  for (const Held& h : held_)
    if (!h.ended) leaders.push_back(h.pid);
  for (const Loose& l : loose_)
    if (l.pid > 0) leaders.push_back(l.pid);
  for (Held& h : held_) CloseFd(h.fd);
  for (Loose& l : loose_) CloseFd(l.fd);
  for (pid_t group : leaders) ::kill(-group, SIGTERM);
  // The leaders are reaped as they end; a group stays while any of it
  // runs (its id is not given to another process meanwhile).
  std::vector<pid_t> unreaped = leaders, groups = leaders;
  const double until = NowMs() + kEndGraceMs;
  int code = 0;
  for (;;) {
    std::erase_if(unreaped, [&code](pid_t pid) { return Reap(pid, code); });
    std::erase_if(groups, [](pid_t group) { return ::kill(-group, 0) != 0 && errno == ESRCH; });
    if (groups.empty() || NowMs() >= until) break;
    ::poll(nullptr, 0, 10);
  }
  for (pid_t group : groups) ::kill(-group, SIGKILL);
  for (pid_t pid : unreaped)
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  for (Held& h : held_) h.ended = true;
  loose_.clear();
}

void StartedPrograms::NoteReadable(const std::vector<pollfd>& fds) {
  for (const pollfd& p : fds) {
    if (p.revents == 0) continue;
    for (Held& h : held_)
      if (h.fd == p.fd) h.output_ready = true;
  }
}

void StartedPrograms::Service() {
  for (Loose& l : loose_) {
    int code = 0;
    if (l.pid > 0 && Reap(l.pid, code)) l.pid = -1;
  }
  std::erase_if(loose_, [](const Loose& l) { return l.pid < 0 && l.fd < 0; });
  for (Held& h : held_) CheckEnd(h);
}

bool StartedPrograms::TakeOutputReady(int& id) {
  for (Held& h : held_) {
    if (!h.output_ready) continue;
    h.output_ready = false;
    id = h.id;
    return true;
  }
  return false;
}

bool StartedPrograms::TakeEnded(int& id) {
  for (Held& h : held_) {
    if (!h.ended || h.end_reported) continue;
    h.end_reported = true;
    id = h.id;
    return true;
  }
  return false;
}

}  // namespace platform
