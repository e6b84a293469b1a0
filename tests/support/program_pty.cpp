/*
 * Starts a program on a pseudo-terminal and collects what it draws. Output takes one path: Read
 * takes bytes from the non-blocking master, counts them in received_ and passes them to Strip,
 * which appends the plain text to text_. The waiting methods loop over Read until their condition
 * or a deadline is met, and Send and Wait also read, so that a full terminal buffer does not block
 * the program. Wait records in reaped_ that the child was collected, which Kill and the destructor
 * check before they signal it.
 */
#include "tests/support/program_pty.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <mutex>

extern char** environ;

namespace testing_support {
namespace {

// Between forkpty and marking the master close-on-exec no other thread
// may start a program, or that program would keep this terminal open.
std::mutex fork_mutex;

using Clock = std::chrono::steady_clock;

// Stops at 0 because poll takes a negative timeout as waiting without end.
int MsLeft(Clock::time_point until) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Where a control sequence that began with ESC ends (the whole of seq is
// known to be one), or false while it goes on.
bool SequenceComplete(const std::string& seq) {
  if (seq.size() < 2) return false;
  char kind = seq[1];
  if (kind == '[') {
    unsigned char last = static_cast<unsigned char>(seq.back());
    // The opening '[' is itself in the range of final bytes, hence the size check. ESC [ 1 m goes
    // on at '1' (0x31) and ends at 'm' (0x6D).
    return seq.size() > 2 && last >= 0x40 && last <= 0x7E;
  }
  // A title or other command string ends with BEL or with ESC and a backslash.
  if (kind == ']') return seq.back() == '\a' || (seq.size() > 2 && seq[seq.size() - 2] == '\x1b' && seq.back() == '\\');
  if (kind == '(' || kind == ')' || kind == '#') return seq.size() == 3;
  return true;
}

}  // namespace

ProgramOnPty::ProgramOnPty(const std::string& binary, const std::vector<std::string>& args, const std::string& dir,
                           const std::vector<std::string>& extra_env) {
  // Everything the child needs is made before fork: after it the child
  // calls only chdir and execve.
  std::vector<std::string> env_text;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string entry = *e;
    // The caller's own terminal settings must not change what the program draws.
    if (entry.rfind("TERM=", 0) == 0 || entry.rfind("NO_COLOR=", 0) == 0) continue;
    env_text.push_back(entry);
  }
  env_text.push_back("TERM=xterm");
  for (const auto& e : extra_env) env_text.push_back(e);
  std::vector<char*> envp, argv;
  // Pointers are taken only once env_text is complete, since growing the vector could move its
  // strings.
  for (auto& e : env_text) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> arg_text{binary};
  arg_text.insert(arg_text.end(), args.begin(), args.end());
  for (auto& a : arg_text) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Handed to forkpty so that the program finds the size set from its first moment.
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;

  std::lock_guard<std::mutex> lock(fork_mutex);
  pid_t pid = ::forkpty(&master_, nullptr, nullptr, &size);
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  if (pid < 0) {
    master_ = -1;
    return;
  }
  pid_ = pid;
  ::fcntl(master_, F_SETFD, FD_CLOEXEC);
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
}

ProgramOnPty::~ProgramOnPty() {
  // The kill alone would leave a zombie; Wait collects it.
  if (pid_ > 0 && !reaped_) {
    ::kill(pid_, SIGKILL);
    Wait(5000);
  }
  if (master_ >= 0) ::close(master_);
}

void ProgramOnPty::Send(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(master_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno == EAGAIN) {
      Read(10);  // the program may wait for its output to be read
    } else if (n < 0 && errno != EINTR) {
      return;
    }
  }
}

bool ProgramOnPty::Read(int timeout_ms) {
  pollfd pfd{master_, POLLIN, 0};
  int ready = ::poll(&pfd, 1, timeout_ms);
  // A timeout or interrupted poll does not mean that the program's side closed, so it counts as
  // still open.
  if (ready <= 0) return true;
  char buf[8192];
  ssize_t n = ::read(master_, buf, sizeof buf);
  if (n > 0) {
    received_ += static_cast<size_t>(n);
    Strip(buf, static_cast<size_t>(n));
    return true;
  }
  return n < 0 && (errno == EAGAIN || errno == EINTR);  // EIO: the program's side closed
}

void ProgramOnPty::WaitQuiet(int quiet_ms, int max_ms) {
  auto until = Clock::now() + std::chrono::milliseconds(max_ms);
  while (Clock::now() < until) {
    pollfd pfd{master_, POLLIN, 0};
    // Each new output starts the quiet time again: with quiet_ms 100, output after 80 ms puts the
    // earliest return at about 180 ms, within max_ms.
    if (::poll(&pfd, 1, std::min(quiet_ms, MsLeft(until))) <= 0) return;
    if (!Read(0)) return;
  }
}

bool ProgramOnPty::Step(const std::string& bytes, int quiet_ms, int timeout_ms) {
  // Counts raw bytes, not text_, so an answer made only of control sequences, such as a cursor
  // move, is noticed.
  size_t before = received_;
  Send(bytes);
  auto until = Clock::now() + std::chrono::milliseconds(timeout_ms);
  while (received_ == before && Clock::now() < until)
    if (!Read(std::min(50, MsLeft(until)))) return false;
  if (received_ == before) return false;
  WaitQuiet(quiet_ms, timeout_ms);
  return true;
}

bool ProgramOnPty::WaitFor(const std::string& text, int timeout_ms, size_t from) {
  auto until = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    // Looks before it reads, so text that has already arrived is found even with a timeout of 0.
    if (text_.find(text, from) != std::string::npos) return true;
    if (Clock::now() >= until || !Read(std::min(50, MsLeft(until)))) return text_.find(text, from) != std::string::npos;
  }
}

char ProgramOnPty::WaitForContinueLetter(int timeout_ms) {
  auto until = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    // " PRESS x TO CONTINUE": the terminal may leave out the blanks.
    for (size_t at = text_.find("PRESS"); at != std::string::npos; at = text_.find("PRESS", at + 1)) {
      size_t i = at + 5;
      while (i < text_.size() && text_[i] == ' ') ++i;
      // The letter may not have arrived yet; every round scans text_ again from its start.
      // "PRESSKTO CONTINUE" gives 'K'.
      if (i >= text_.size() || text_[i] < 'B' || text_[i] > 'Z') continue;
      size_t j = i + 1;
      while (j < text_.size() && text_[j] == ' ') ++j;
      if (text_.compare(j, 11, "TO CONTINUE") == 0) return text_[i];
    }
    if (Clock::now() >= until || !Read(std::min(50, MsLeft(until)))) return 0;
  }
}

void ProgramOnPty::Kill(int signal) {
  // A collected child's number may be given to another process, which must not get the signal.
  if (pid_ > 0 && !reaped_) ::kill(pid_, signal);
}

int ProgramOnPty::Wait(int timeout_ms) {
  if (pid_ <= 0) return -1;
  auto until = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    int status = 0;
    pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      reaped_ = true;
      return status;
    }
    // The child stays uncollected on a timeout, so a later Wait can still get its status.
    if (Clock::now() >= until) return -1;
    // Keep reading so that the program is never stuck on its output.
    if (master_ >= 0 && !Read(5)) ::usleep(1000);
  }
}

void ProgramOnPty::Strip(const char* bytes, size_t n) {
  for (size_t k = 0; k < n; ++k) {
    char c = bytes[k];
    if (!escape_.empty()) {
      escape_ += c;
      // A sequence without an end is dropped at 65 bytes, or it would swallow all later output.
      if (SequenceComplete(escape_) || escape_.size() > 64) escape_.clear();
      continue;
    }
    // Unsigned, so that UTF-8 bytes from 0x80 up count as text; carriage returns and other control
    // bytes are left out.
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '\x1b')
      escape_.assign(1, c);
    else if (c == '\n')
      text_ += '\n';
    else if (u >= 0x20)
      text_ += c;
  }
}

}  // namespace testing_support
