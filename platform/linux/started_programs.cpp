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

class LinuxStartedProgram final : public StartedProgram {
 public:
  LinuxStartedProgram(StartedPrograms& owner, pid_t pid, int fd) : owner_(owner), pid_(pid), fd_(fd) {
    owner_.Hold(fd_);
  }
  ~LinuxStartedProgram() override {
    if (fd_ >= 0) owner_.Unwatch(fd_);
    owner_.LetGo(ended_ ? -1 : pid_, fd_);
  }
  LinuxStartedProgram(const LinuxStartedProgram&) = delete;
  LinuxStartedProgram& operator=(const LinuxStartedProgram&) = delete;

  std::string ReadOutput() override {
    std::string out;
    // A pipe at its end would make every poll return at once: it is closed.
    if (fd_ >= 0 && !ReadAvailable(fd_, &out)) {
      owner_.Unwatch(fd_);
      ::close(fd_);
      fd_ = -1;
    }
    return out;
  }

  bool Ended(int& exit_code) override {
    if (!ended_) ended_ = Reap(pid_, exit_code_);
    exit_code = exit_code_;
    return ended_;
  }

 private:
  StartedPrograms& owner_;
  pid_t pid_;
  int fd_;
  bool ended_ = false;
  int exit_code_ = -1;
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
  return std::make_unique<LinuxStartedProgram>(*this, pid, out[0]);
}

void StartedPrograms::Hold(int fd) {
  held_fds_.push_back(fd);
  ++held_;
}

void StartedPrograms::Unwatch(int fd) { std::erase(held_fds_, fd); }

void StartedPrograms::LetGo(pid_t pid, int fd) {
  --held_;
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

void StartedPrograms::AddPollFds(std::vector<pollfd>& fds) const {
  for (int fd : held_fds_) fds.push_back({fd, POLLIN, 0});
  for (const Loose& l : loose_)
    if (l.fd >= 0) fds.push_back({l.fd, POLLIN, 0});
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
}

}  // namespace platform
