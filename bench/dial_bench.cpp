// A dial in the real program on a pseudo-terminal, with a second
// pseudo-terminal as the modem: the processor time the program uses over
// the 10 seconds of the dial (its loop waits on the keyboard, the serial
// device and the clock together), and how long a byte from the modem takes
// to reach the terminal.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "platform/linux/linux_platform.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

int OpenMaster(std::string& slave) {
  int fd = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0 || grantpt(fd) != 0 || unlockpt(fd) != 0) return -1;
  slave = ptsname(fd);
  return fd;
}

// The program's processor time so far, user and system, in ms.
double ProcessCpuMs(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::istringstream fields(all.substr(all.rfind(')') + 2));
  std::string skip;
  for (int i = 3; i < 14; ++i) fields >> skip;
  long utime = 0, stime = 0;
  fields >> utime >> stime;
  return (utime + stime) * 1000.0 / sysconf(_SC_CLK_TCK);
}

// One end of a pseudo-terminal, read into text with the terminal's
// control sequences taken out.
struct Reader {
  int fd;
  bool strip;
  std::string text;
  bool in_escape = false;

  void Pump(int timeout_ms) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, timeout_ms) <= 0) return;
    char buf[8192];
    ssize_t n = ::read(fd, buf, sizeof buf);
    for (ssize_t i = 0; i < n; ++i) {
      char c = buf[i];
      if (!strip) {
        text += c;
      } else if (in_escape) {
        // CSI and the other sequences the program sends end with a letter, or
        // an escape followed by a single character.
        if ((c >= '@' && c <= '~' && c != '[') || c == '\x07') in_escape = false;
      } else if (c == '\x1b') {
        in_escape = true;
      } else if (static_cast<unsigned char>(c) >= 0x20) {
        text += c;
      }
    }
  }
  bool WaitFor(const std::string& what, size_t from, int timeout_ms, Reader* other = nullptr) {
    auto start = Clock::now();
    while (text.find(what, from) == std::string::npos) {
      if (MsSince(start) > timeout_ms) return false;
      Pump(5);
      if (other != nullptr) other->Pump(0);
    }
    return true;
  }
};

char ContinueLetter(const std::string& text) {
  size_t at = text.find("PRESS");
  if (at == std::string::npos) return 0;
  size_t i = text.find_first_not_of(' ', at + 5);
  return i == std::string::npos ? 0 : text[i];
}

[[noreturn]] void RunProgram(const std::string& terminal, const std::string& modem, const std::string& dir) {
  ::setsid();
  int tty = ::open(terminal.c_str(), O_RDWR);
  ::ioctl(tty, TIOCSCTTY, 0);
  winsize size{25, 80, 0, 0};
  ::ioctl(tty, TIOCSWINSZ, &size);
  for (int fd = 0; fd < 3; ++fd) ::dup2(tty, fd);
  ::setenv("TERM", "xterm", 1);
  ::setenv("RINGLORE_COM2", modem.c_str(), 1);
  if (::chdir(dir.c_str()) != 0) _exit(2);
  platform::LinuxPlatform linux_platform;
  if (!linux_platform.Open().empty()) _exit(3);
  platform::SetCurrent(&linux_platform);
  _exit(app::Run(""));
}

}  // namespace

int main() {
  char tmpl[] = "/tmp/ringlore-dial-bench-XXXXXX";
  std::string dir = ::mkdtemp(tmpl);
  std::string entry = "Ann Able";
  entry.resize(21, ' ');
  entry += "555-0101";
  entry.resize(89, ' ');
  std::ofstream(dir + "/PHONELIS", std::ios::binary) << "1\r\n" << entry << "\r\n";

  std::string terminal_slave, modem_slave;
  int terminal = OpenMaster(terminal_slave), modem = OpenMaster(modem_slave);
  // A descriptor on the modem's slave keeps the pty up between the
  // program's conversations.
  int keeper = ::open(modem_slave.c_str(), O_RDWR | O_NOCTTY);
  if (terminal < 0 || modem < 0 || keeper < 0) {
    std::fprintf(stderr, "dial_bench: no pseudo-terminal\n");
    return 1;
  }
  pid_t pid = ::fork();
  if (pid == 0) RunProgram(terminal_slave, modem_slave, dir);

  Reader screen{terminal, true, ""}, line{modem, false, ""};
  bool ok = screen.WaitFor("TO CONTINUE", 0, 15000);
  char letter = ContinueLetter(screen.text);
  ok = ok && letter != 0 && ::write(terminal, &letter, 1) == 1;
  // The start-up set-up ends with "AT"; then Enter on the entry, Enter to dial.
  ok = ok && line.WaitFor("AT\r\n", 0, 15000, &screen);
  ok = ok && ::write(terminal, "\r", 1) == 1 && screen.WaitFor("Ready to Dial", 0, 5000, &line);
  size_t dial_from = line.text.size();
  ok = ok && ::write(terminal, "\r", 1) == 1 && line.WaitFor("ATDT", dial_from, 5000, &screen);
  if (!ok) {
    std::fprintf(stderr, "dial_bench: the program did not reach the dial\n");
    ::kill(pid, SIGKILL);
    return 1;
  }
  auto dial_start = Clock::now();
  double cpu_start = ProcessCpuMs(pid);

  // A modem answer a second: a new line and "NO ANSWER " with a last
  // letter unlike the one before, so that the terminal is sent that
  // letter. The dialer takes one byte a pass: the letter shows after 12.
  std::vector<double> latencies;
  for (int i = 0; i < 8; ++i) {
    while (MsSince(dial_start) < 1000.0 * (i + 1)) {
      screen.Pump(5);
      line.Pump(0);
    }
    char c = static_cast<char>('k' + i);
    std::string bytes = std::string("\r\nNO ANSWER ") + c;
    size_t from = screen.text.size();
    auto sent = Clock::now();
    if (::write(modem, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) break;
    if (!screen.WaitFor(std::string(1, c), from, 2000, &line)) break;
    latencies.push_back(MsSince(sent));
  }
  size_t hang_from = line.text.find("ATDT", dial_from) + 4;
  line.WaitFor("AT\r\n", hang_from, 15000, &screen);
  double dial_ms = MsSince(dial_start);
  double cpu_ms = ProcessCpuMs(pid) - cpu_start;

  // F10 ends the call and writes the log line; Escape leaves.
  ::write(terminal, "\x1b[21~", 5);
  screen.WaitFor("", 0, 300);
  for (int i = 0; i < 20; ++i) screen.Pump(10);
  ::write(terminal, "\x1b", 1);
  for (int i = 0; i < 100 && ::waitpid(pid, nullptr, WNOHANG) == 0; ++i) screen.Pump(20);
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);

  std::printf("dial of %.1f s: processor time %.0f ms (%.2f%% of one core)\n", dial_ms / 1000, cpu_ms,
              100 * cpu_ms / dial_ms);
  if (latencies.empty()) {
    std::printf("modem answer to terminal: no answer was seen on the terminal\n");
  } else {
    std::sort(latencies.begin(), latencies.end());
    std::printf("12-byte modem answer to terminal: %zu answers, median %.2f ms, worst %.2f ms\n", latencies.size(),
                latencies[latencies.size() / 2], latencies.back());
  }
  std::ifstream log(dir + "/DIALLOG.LOG");
  std::printf("call log written: %s\n", log ? "yes" : "no");
  std::filesystem::remove_all(dir);
  return 0;
}
