// What the foundation costs: the real program idling at the opening prompt
// and on the clock screen of a pseudo-terminal (processor use, wake-ups,
// bytes sent to the terminal per clock tick, peak memory), and the time of
// one WinRefresh with all 16 windows open. Usage: foundation_bench
// [path/to/rlore] [seconds to watch each idle screen, default 5]
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/pty_program.h"
#include "platform/fake/fake_platform.h"
#include "window/win.h"

namespace {

using Clock = std::chrono::steady_clock;

using bench::Child;
using bench::Plain;
using bench::Usage;
using bench::UsageOf;

// Reads for up to ms milliseconds; the number of bytes that came.
long ReadFor(Child& c, int ms) {
  long total = 0;
  auto end = Clock::now() + std::chrono::milliseconds(ms);
  char buf[65536];
  for (;;) {
    int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
    if (left <= 0) break;
    pollfd p{c.master, POLLIN, 0};
    if (poll(&p, 1, left) <= 0) continue;
    ssize_t n = read(c.master, buf, sizeof buf);
    if (n <= 0) break;
    c.seen.append(buf, static_cast<size_t>(n));
    total += n;
  }
  return total;
}

// Reads until quiet_ms pass without output or max_ms in all.
void ReadUntilQuiet(Child& c, int quiet_ms, int max_ms) {
  auto end = Clock::now() + std::chrono::milliseconds(max_ms);
  while (Clock::now() < end && ReadFor(c, quiet_ms) > 0) {
  }
}

bool WaitForText(Child& c, const std::string& text, int max_ms) {
  auto end = Clock::now() + std::chrono::milliseconds(max_ms);
  while (Plain(c.seen).find(text) == std::string::npos) {
    if (Clock::now() >= end) return false;
    ReadFor(c, 50);
  }
  return true;
}

char ContinueLetter(const std::string& plain) {
  size_t at = plain.rfind(" TO CONTINUE");
  return at != std::string::npos && at >= 1 ? plain[at - 1] : 0;
}

struct Idle {
  double cpu_percent = 0;
  double wakeups_per_s = 0;
  double bytes_per_s = 0;
};

Idle Watch(Child& c, double seconds) {
  Usage before = UsageOf(c.pid);
  auto start = Clock::now();
  long bytes = ReadFor(c, static_cast<int>(seconds * 1000));
  double s = std::chrono::duration<double>(Clock::now() - start).count();
  Usage after = UsageOf(c.pid);
  return {(after.cpu_ns - before.cpu_ns) / 1e9 / s * 100, (after.switches - before.switches) / s, bytes / s};
}

// Mean time of one WinRefresh with window 0 and fifteen framed, shadowed,
// titled and overlapping windows, composed into the fake's video memory.
double RefreshMicros() {
  platform::FakePlatform fake;
  platform::SetCurrent(&fake);
  int err = 0, handle = 0;
  window::WinInit(50, 80, err);
  window::WinPrint(0, std::string(4000, '\xB1'));
  for (int i = 1; i <= 15; ++i) {
    window::WinOpen(25, 80, 1 + i, 1 + 3 * i, 10 + i, 30 + 3 * i, handle, err);
    window::WinFrame(handle, 1 + i % 4, 15, i % 8);
    window::WinShadow(handle, "\xFF", 8, 0);
    window::WinTitle(handle, " Window " + std::to_string(i) + " ", 14, i % 8);
    window::WinColor(handle, 15, i % 8);
    for (int r = 0; r < 25; ++r) window::WinPrintLn(handle, "The quick brown fox jumps over the lazy dog");
  }
  const int rounds = 20000;
  auto start = Clock::now();
  for (int n = 0; n < rounds; ++n) window::WinRefresh();
  double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / rounds;
  window::WinShutdown();
  platform::SetCurrent(nullptr);
  return us;
}

std::string DefaultProgram() {
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  for (auto candidate : {self / "rlore", self.parent_path() / "rlore"})
    if (std::filesystem::exists(candidate)) return candidate.string();
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  std::string program = argc > 1 ? argv[1] : DefaultProgram();
  double seconds = argc > 2 ? std::atof(argv[2]) : 5;
  if (program.empty() || seconds <= 0) {
    std::fprintf(stderr, "usage: foundation_bench [path/to/rlore] [seconds]\n");
    return 2;
  }
  char tmpl[] = "/tmp/ringlore-bench-XXXXXX";
  if (mkdtemp(tmpl) == nullptr) return 2;
  const std::string dir = tmpl;

  Child c = bench::Start(program, dir, {"/N"});
  if (c.pid < 0) {
    std::perror("forkpty");
    return 2;
  }
  // The prompt is last to slide in; once the output is quiet it stands.
  if (!WaitForText(c, "TO CONTINUE", 20000)) {
    std::fprintf(stderr, "no opening prompt came\n");
    kill(c.pid, SIGKILL);
    return 1;
  }
  ReadUntilQuiet(c, 500, 5000);
  char letter = ContinueLetter(Plain(c.seen));
  Idle prompt = Watch(c, seconds);

  const char key = static_cast<char>(letter - 'A' + 'a');
  if (write(c.master, &key, 1) != 1 || !WaitForText(c, "Current Time:", 5000)) {
    std::fprintf(stderr, "the letter '%c' did not lead to the clock screen\n", letter);
    kill(c.pid, SIGKILL);
    return 1;
  }
  ReadUntilQuiet(c, 1200, 5000);  // past the drawing of the main screen
  Idle clock = Watch(c, seconds);

  (void)!write(c.master, "\x1b", 1);
  ReadFor(c, 300);
  int status = 0;
  rusage ru{};
  pid_t waited = 0;
  for (int i = 0; i < 50 && (waited = wait4(c.pid, &status, WNOHANG, &ru)) == 0; ++i) ReadFor(c, 100);
  if (waited != c.pid) {
    kill(c.pid, SIGKILL);
    wait4(c.pid, &status, 0, &ru);
  }
  close(c.master);
  std::filesystem::remove_all(dir);

  double refresh_us = RefreshMicros();

  std::printf("%-48s %12s\n", "figure", "value");
  std::printf("%-48s %11.3f%%\n", "idle processor use at the prompt", prompt.cpu_percent);
  std::printf("%-48s %12.1f\n", "wake-ups per second at the prompt", prompt.wakeups_per_s);
  std::printf("%-48s %12.1f\n", "bytes per second to the terminal at the prompt", prompt.bytes_per_s);
  std::printf("%-48s %11.3f%%\n", "idle processor use on the clock screen", clock.cpu_percent);
  std::printf("%-48s %12.1f\n", "wake-ups per second on the clock screen", clock.wakeups_per_s);
  std::printf("%-48s %12.1f\n", "bytes to the terminal per clock tick", clock.bytes_per_s);
  std::printf("%-48s %12.2f\n", "one WinRefresh with 16 windows (microseconds)", refresh_us);
  std::printf("%-48s %12ld\n", "peak memory of the program (KiB)", ru.ru_maxrss);
  std::printf("%-48s %12s\n", "exit status after Escape",
              WIFEXITED(status) ? std::to_string(WEXITSTATUS(status)).c_str() : "killed");
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
