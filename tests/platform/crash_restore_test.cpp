// The last-resort terminal restore: a program that has taken its terminal
// (raw mode, the alternate screen, the cursor hidden) and then dies of a
// fault, of abort() or of an exception nobody catches gives the terminal
// back before it ends: the line settings it found, the normal screen,
// plain attributes and the cursor shown. The crashes come from crash_probe,
// a test-only program, on a pseudo-terminal with TERM=xterm.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/fake_screen.h"
#include "tests/support/pty.h"

extern char** environ;

namespace {

// xterm's smcup/rmcup and civis/cnorm.
const std::string kAlternateScreenOn = "\x1b[?1049h";
const std::string kAlternateScreenOff = "\x1b[?1049l";
const std::string kCursorHidden = "\x1b[?25l";
const std::string kCursorShown = "\x1b[?25h";

// The sanitizers' own handlers would take these signals first and end the
// process before the program's handler runs.
const char* const kSanitizerOptions =
    "handle_segv=0:handle_sigbus=0:handle_abort=0:handle_sigill=0:handle_sigfpe=0:"
    "allow_user_segv_handler=1:detect_leaks=0";

struct Ending {
  int status = 0;
  std::string output;  // every byte the probe wrote to its terminal
};

// Runs crash_probe on the pty's slave as its standard input, output and
// error, reading its output until it ends.
Ending RunProbe(testing_support::Pty& pty, const std::string& how) {
  std::vector<std::string> env_text;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string entry = *e;
    for (const char* name : {"TERM=", "ASAN_OPTIONS=", "UBSAN_OPTIONS="})
      if (entry.rfind(name, 0) == 0) entry.clear();
    if (!entry.empty()) env_text.push_back(entry);
  }
  env_text.push_back("TERM=xterm");
  env_text.push_back(std::string("ASAN_OPTIONS=") + kSanitizerOptions);
  env_text.push_back(std::string("UBSAN_OPTIONS=") + kSanitizerOptions);
  std::vector<char*> envp;
  for (auto& e : env_text) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string binary = RINGLORE_CRASH_PROBE_BINARY, arg = how;
  char* argv[] = {binary.data(), arg.data(), nullptr};
  const std::string slave = pty.slave_path();

  Ending ending;
  pid_t pid = ::fork();
  if (pid == 0) {
    ::setsid();
    int fd = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
    if (fd < 0) ::_exit(126);
    for (int std_fd = 0; std_fd <= 2; ++std_fd) ::dup2(fd, std_fd);
    rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);  // no core files from the test
    ::execve(argv[0], argv, envp.data());
    ::_exit(127);
  }
  EXPECT_GT(pid, 0);
  if (pid <= 0) return ending;
  // Generous: a sanitizer build on a busy machine starts slowly.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (;;) {
    ending.output += pty.ReadQuiet(20);
    if (::waitpid(pid, &ending.status, WNOHANG) == pid) break;
    if (std::chrono::steady_clock::now() > until) {
      ADD_FAILURE() << "crash_probe " << how << " did not end";
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &ending.status, 0);
      break;
    }
  }
  ending.output += pty.ReadQuiet(100);
  return ending;
}

// Control bytes shown as \xNN, for failure messages.
std::string Printable(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

TEST(CrashRestoreTest, EveryCrashGivesTheTerminalBack) {
  struct Case {
    const char* how;
    int signal;               // what the process still dies of
    const char* shown_after;  // text that must come after the restore, on the normal screen
  };
  const Case cases[] = {
      {"segv", SIGSEGV, nullptr},
      {"bus", SIGBUS, nullptr},
      {"overflow", SIGSEGV, nullptr},  // the handler needs its own stack
      {"abort", SIGABRT, nullptr},
      {"terminate", SIGABRT, nullptr},
      {"throw", SIGABRT, "crash_probe: an exception out of Run"},
  };
  testing_support::TempDir dir;  // the throw case runs the program's start-up here
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    testing_support::Pty pty;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    ASSERT_EQ(::ioctl(pty.master(), TIOCSWINSZ, &size), 0);
    const termios shell = pty.SlaveSettings();  // a fresh pty: canonical, echoing

    Ending ending = RunProbe(pty, c.how);
    const std::string& out = ending.output;
    ASSERT_TRUE(WIFSIGNALED(ending.status)) << "status " << ending.status << ": " << Printable(out);
    EXPECT_EQ(WTERMSIG(ending.status), c.signal);

    // The probe had taken the terminal ...
    size_t entered = out.rfind(kAlternateScreenOn), hidden = out.rfind(kCursorHidden);
    ASSERT_NE(entered, std::string::npos) << Printable(out);
    ASSERT_NE(hidden, std::string::npos) << Printable(out);
    // ... and gave it back after the last thing it drew.
    size_t left = out.rfind(kAlternateScreenOff), shown = out.rfind(kCursorShown);
    EXPECT_TRUE(left != std::string::npos && left > entered) << Printable(out);
    EXPECT_TRUE(shown != std::string::npos && shown > hidden) << Printable(out);
    if (c.shown_after != nullptr && left != std::string::npos) {
      EXPECT_NE(out.find(c.shown_after, left), std::string::npos) << Printable(out);
    }

    const termios now = pty.SlaveSettings();
    EXPECT_EQ(now.c_iflag, shell.c_iflag);
    EXPECT_EQ(now.c_oflag, shell.c_oflag);
    EXPECT_EQ(now.c_cflag, shell.c_cflag);
    EXPECT_EQ(now.c_lflag, shell.c_lflag);
    EXPECT_EQ(now.c_cc[VMIN], shell.c_cc[VMIN]);
    EXPECT_EQ(now.c_cc[VTIME], shell.c_cc[VTIME]);
  }
}

}  // namespace
