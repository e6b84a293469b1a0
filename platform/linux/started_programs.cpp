#include "platform/linux/started_programs.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/linux/spawn.h"

namespace platform {
namespace {

// The most one read of a pipe takes: a program that writes without end
// neither grows the memory nor holds up the dial window's pass.
constexpr size_t kReadLimit = 4096;

// Reads what the pipe holds, up to kReadLimit; false once it reached end
// of file or failed.
bool ReadAvailable(int fd, std::string* into) {
  char chunk[512];
  for (size_t taken = 0; taken < kReadLimit;) {
    ssize_t n = ::read(fd, chunk, sizeof chunk);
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

// Hands a let-go program's pipe to a drainer process of its own (cat into
// /dev/null), so that its output costs this program nothing however much
// it writes; true when one started and the pipe is its now.
bool HandToDrainer(int fd, pid_t& drainer) {
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  drainer = SpawnProgram({"cat"}, {.in = fd, .out = -1, .err = -1});
  if (drainer < 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  return drainer > 0;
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
  pid_t drainer = -1;
  if (fd >= 0 && HandToDrainer(fd, drainer)) {
    ::close(fd);
    fd = -1;
    loose_.push_back({drainer, -1});
  }
  if (pid < 0 && fd < 0) return;
  loose_.push_back({pid, fd});
  Service();
}

void StartedPrograms::AddPollFds(std::vector<pollfd>& fds, bool with_held) const {
  if (with_held)
    for (const Held& h : held_)
      if (h.fd >= 0) fds.push_back({h.fd, POLLIN, 0});
  for (const Loose& l : loose_)
    if (l.fd >= 0) fds.push_back({l.fd, POLLIN, 0});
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
    if (l.fd >= 0 && !ReadAvailable(l.fd, nullptr)) {
      ::close(l.fd);
      l.fd = -1;
    }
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
