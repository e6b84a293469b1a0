// The benchmark table: runs the real program on a pseudo-terminal and
// measures what a user's machine pays for it, then times the directory's
// own work in-process. Usage: ringlore_bench [path/to/rlore]
//
// Figures: processor use and wake-ups per second (voluntary context
// switches of all its threads) while idle (main screen, the call window,
// the main screen listening for calls, the main screen keeping a folder of
// vCards in step) and while a print command runs,
// bytes sent to the terminal,
// latency and processor work per key, start-up time to the prompt,
// load/save/sort/find of 1000 entries, peak memory. Where abook is
// installed, its figures for the same list keys on 1000 entries stand in a
// column beside Ringlore's.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/directory_save.h"
#include "app/features.h"
#include "app/main_screen.h"
#include "app/sort.h"
#include "app/startup.h"
#include "bench/pty_program.h"
#include "core/directory.h"
#include "core/directory_search.h"
#include "core/state.h"
#include "platform/fake/fake_platform.h"
#include "window/control.h"
#include "window/win.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// ---- The program on a pseudo-terminal ---------------------------------

using bench::Child;
using bench::Plain;
using bench::Start;
using bench::Usage;
using bench::UsageOf;

// Reads what arrives until nothing more came for quiet_ms; returns the bytes.
// last, when given, gets the arrival time of the last bytes read.
long Drain(Child& c, int quiet_ms, Clock::time_point* last = nullptr) {
  long total = 0;
  char buf[65536];
  for (;;) {
    pollfd p{c.master, POLLIN, 0};
    if (poll(&p, 1, quiet_ms) <= 0) break;
    ssize_t n = read(c.master, buf, sizeof buf);
    if (n <= 0) break;
    if (last != nullptr) *last = Clock::now();
    c.seen.append(buf, static_cast<size_t>(n));
    total += n;
  }
  return total;
}

bool WaitFor(Child& c, const std::string& text, double timeout_s) {
  auto end = Clock::now() + std::chrono::duration<double>(timeout_s);
  while (Clock::now() < end) {
    if (Plain(c.seen).find(text) != std::string::npos) return true;
    if (Drain(c, 20) == 0 && waitpid(c.pid, nullptr, WNOHANG) == c.pid) return false;
  }
  return Plain(c.seen).find(text) != std::string::npos;
}

void Send(Child& c, const std::string& keys) {
  if (write(c.master, keys.data(), keys.size()) < 0) std::perror("write");
}

long PeakKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  long kb = 0;
  while (std::getline(status, line)) std::sscanf(line.c_str(), "VmHWM: %ld", &kb);
  return kb;
}

void Stop(Child& c) {
  kill(c.pid, SIGTERM);
  int status = 0;
  waitpid(c.pid, &status, 0);
  close(c.master);
}

// ---- Fixtures -----------------------------------------------------------

std::string Record(const std::string& name, const std::string& number, const std::string& notes) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "%-21.21s%-30.30s%-38.38s", name.c_str(), number.c_str(), notes.c_str());
  return std::string(buf, 89);
}

std::string Name(std::mt19937& rng) {
  static const char* first[] = {"Alice", "Bob", "Carol", "Dave", "Erin", "Frank", "Grace", "Heidi"};
  static const char* last[] = {"Smith", "Jones", "King", "Brown", "Stone", "Young", "Hill", "Wood"};
  return std::string(first[rng() % 8]) + " " + last[rng() % 8] + " " + std::to_string(rng() % 1000);
}

std::string Phonelis(int n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string out = " " + std::to_string(n) + " \r\n";
  for (int i = 0; i < n; ++i) out += Record(Name(rng), "555-" + std::to_string(1000 + rng() % 9000), "notes") + "\r\n";
  return out;
}

// One figure, for Ringlore and, where the peer was measured, for it.
struct Row {
  std::string what;
  std::string value = "-";
  std::string peer = "-";
};
std::vector<Row> rows;

enum class Column { kRinglore, kPeer };

void Add(Column column, const std::string& what, const char* fmt, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, v);
  auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.what == what; });
  if (row == rows.end()) row = rows.insert(rows.end(), Row{what});
  (column == Column::kRinglore ? row->value : row->peer) = buf;
}

void Add(const std::string& what, const char* fmt, double v) { Add(Column::kRinglore, what, fmt, v); }

// Opens the program at its main screen; returns false on failure.
bool OpenMainScreen(Child& c) {
  if (!WaitFor(c, "TO CONTINUE", 15)) return false;
  std::string plain = Plain(c.seen);
  size_t at = plain.rfind("PRESS ");
  char letter = plain[at + 6];
  Send(c, std::string(1, letter));
  return WaitFor(c, "Current Time:", 5);
}

// Per-key cost: n keys one after the other, each answered before the next.
// The latency runs from the key to the last byte of the answer; its median
// is taken, since a key that meets the clock's next second also waits for
// the clock's own update, which is not the key's answer.
void PerKey(Child& c, const std::string& label, const std::string& key, int n, Column column = Column::kRinglore) {
  Drain(c, 100);
  Usage before = UsageOf(c.pid);
  long bytes = 0;
  std::vector<double> latencies_s;
  for (int i = 0; i < n; ++i) {
    auto sent = Clock::now();
    Send(c, key);
    auto last = sent;
    for (long got; (got = Drain(c, 15, &last)) > 0;) bytes += got;
    latencies_s.push_back(Seconds(last - sent));
  }
  Usage after = UsageOf(c.pid);
  std::sort(latencies_s.begin(), latencies_s.end());
  Add(column, label + ": bytes to the terminal per key", "%.0f", static_cast<double>(bytes) / n);
  Add(column, label + ": latency per key, median (ms)", "%.2f", latencies_s[latencies_s.size() / 2] * 1000);
  Add(column, label + ": processor work per key (us)", "%.1f", (after.cpu_ns - before.cpu_ns) / n / 1000.0);
}

void Report(Column column, const std::string& label, const Usage& before, const Usage& after, double wall, long bytes) {
  Add(column, label + ": processor use (% of a core)", "%.3f", (after.cpu_ns - before.cpu_ns) / 1e9 / wall * 100);
  Add(column, label + ": wake-ups per second", "%.1f", (after.switches - before.switches) / wall);
  Add(column, label + ": bytes to the terminal per second", "%.0f", bytes / wall);
}

void Idle(Child& c, const std::string& label, double seconds, Column column = Column::kRinglore) {
  Drain(c, 200);
  Usage before = UsageOf(c.pid);
  auto t0 = Clock::now();
  long bytes = 0;
  while (Seconds(Clock::now() - t0) < seconds) bytes += Drain(c, 200);
  Report(column, label, before, UsageOf(c.pid), Seconds(Clock::now() - t0), bytes);
}

// Reads the next update the program sends (within 2 s) to its end.
long NextUpdate(Child& c) {
  pollfd p{c.master, POLLIN, 0};
  if (poll(&p, 1, 2000) <= 0) return 0;
  return Drain(c, 50);
}

// The same over whole seconds of the program's clock: from just after one
// update of the row-25 clock to just after the n-th next one, so that the
// window holds n of them exactly (a window of fixed length holds one more
// or one less, which is 20 % of five seconds).
void IdleSeconds(Child& c, const std::string& label, int n) {
  Drain(c, 200);
  NextUpdate(c);
  Usage before = UsageOf(c.pid);
  auto t0 = Clock::now();
  long bytes = 0;
  for (int i = 0; i < n; ++i) bytes += NextUpdate(c);
  Report(Column::kRinglore, label, before, UsageOf(c.pid), Seconds(Clock::now() - t0), bytes);
}

// Reads the modem's side until text came (the set-up's lines before it).
bool ModemGot(int master, const std::string& text, double timeout_s) {
  std::string got;
  auto end = Clock::now() + std::chrono::duration<double>(timeout_s);
  while (Clock::now() < end && got.find(text) == std::string::npos) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    char buf[256];
    ssize_t n = read(master, buf, sizeof buf);
    if (n > 0) got.append(buf, static_cast<size_t>(n));
  }
  return got.find(text) != std::string::npos;
}

// P and Enter print the directory to a spooler command that takes the job
// and works on it for four seconds; the program waits for it meanwhile,
// its clock going on.
void Printing(Child& c) {
  Send(c, "p");
  if (!WaitFor(c, "Press 'Enter' To Print", 5)) return;
  Send(c, "\r");
  if (!WaitFor(c, "Printing Phone Directory", 1)) std::fprintf(stderr, "the printing message did not show\n");
  IdleSeconds(c, "printing", 2);
  // The job ends within its four seconds; the main screen is back then.
  auto end = Clock::now() + std::chrono::seconds(2);
  while (Clock::now() < end) Drain(c, 100);
}

// The peer: the address book abook on the same pseudo-terminal with 1000
// entries, when it is installed.
std::string AbookFile(int n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string out = "# abook addressbook file\n\n[format]\nprogram=abook\nversion=0.6.1\n\n";
  for (int i = 0; i < n; ++i)
    out += "\n[" + std::to_string(i) + "]\nname=" + Name(rng) + "\nphone=555-" + std::to_string(1000 + rng() % 9000) +
           "\nnotes=notes\n";
  return out;
}

std::string AbookPath() {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path != nullptr ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && access((dir + "/abook").c_str(), X_OK) == 0) return dir + "/abook";
  return "";
}

void Peer(const std::string& dir) {
  const std::string abook = AbookPath();
  if (abook.empty()) return;
  std::ofstream(dir + "/addressbook") << AbookFile(1000, 1);
  std::ofstream(dir + "/abookrc") << "";
  Child c = Start(abook, dir, {"--config", dir + "/abookrc", "--datafile", dir + "/addressbook"}, {"HOME=" + dir});
  // Its title bar; the list is drawn in the same update.
  if (WaitFor(c, "abook", 10)) {
    Idle(c, "main screen", 5, Column::kPeer);
    // abook asks for the keypad's application mode: Down is ESC O B there.
    PerKey(c, "Down", "\x1bOB", 200, Column::kPeer);
    PerKey(c, "PgDn", "\x1b[6~", 100, Column::kPeer);
  } else {
    std::fprintf(stderr, "abook did not show its list\n");
  }
  Stop(c);
}

void RealProgram(const std::string& program) {
  std::string dir = std::filesystem::temp_directory_path() / ("ringlore-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/PHONELIS", std::ios::binary) << Phonelis(1000, 1);

  auto t0 = Clock::now();
  Child c = Start(program, dir, {"/N"}, {"RINGLORE_PRINTER=|sh -c 'cat >/dev/null; sleep 4'"});
  if (!WaitFor(c, "TO CONTINUE", 15)) {
    std::fprintf(stderr, "the program did not show its prompt\n");
    Stop(c);
    return;
  }
  Add("start-up to the prompt (s, the opening pause included)", "%.2f", Seconds(Clock::now() - t0));
  Idle(c, "prompt", 3);
  std::string plain = Plain(c.seen);
  Send(c, std::string(1, plain[plain.rfind("PRESS ") + 6]));
  WaitFor(c, "Current Time:", 5);
  IdleSeconds(c, "main screen", 5);
  PerKey(c, "Down", "\x1b[B", 200);
  PerKey(c, "PgDn", "\x1b[6~", 100);
  Printing(c);
  // A find keystroke: F opens Find; each letter searches again.
  Send(c, "f");
  Drain(c, 100);
  PerKey(c, "find keystroke", "z", 40);
  Send(c, "\x1b");
  Drain(c, 100);
  // An edit keystroke: N edits the notes of the current entry.
  Send(c, "n");
  Drain(c, 100);
  PerKey(c, "edit keystroke", "x", 20);
  Add("peak memory of the program (KiB)", "%.0f", static_cast<double>(PeakKb(c.pid)));
  Stop(c);

  // A folder of vCards kept in step: the start-up sync writes a card for
  // each entry, and then nothing changes; the folder is watched, not polled.
  const std::string cards = dir + "/cards";
  Child v = Start(program, dir, {"/N"}, {"RINGLORE_VDIR=" + cards});
  if (OpenMainScreen(v))
    IdleSeconds(v, "main screen, RINGLORE_VDIR", 5);
  else
    std::fprintf(stderr, "the program with RINGLORE_VDIR did not show its main screen\n");
  Stop(v);
  if (!std::filesystem::is_directory(cards) ||
      std::distance(std::filesystem::directory_iterator(cards), std::filesystem::directory_iterator()) < 1000)
    std::fprintf(stderr, "the start-up sync did not write the cards of RINGLORE_VDIR\n");

  // Dialing: a pseudo-terminal stands in for the modem on COM2.
  int modem_master = -1, modem_slave = -1;
  char slave_name[128];
  if (openpty(&modem_master, &modem_slave, slave_name, nullptr, nullptr) == 0) {
    std::ofstream(dir + "/CONFDAT.DAT", std::ios::binary)
        << " 14 \r\n 0 \r\n 15 \r\n 1 \r\n 15 \r\n 0 \r\n 11 \r\n 0 \r\n 2 \r\n 2 \r\n 1 \r\n 30 \r\n"
           "none\r\nnone\r\n 0 \r\n 3 \r\n 9600 \r\nPHONELIS\r\n";
    Child d = Start(program, dir, {"/C"}, {std::string("RINGLORE_COM2=") + slave_name});
    if (OpenMainScreen(d)) {
      Send(d, "\r");
      Drain(d, 300);
      Send(d, "\r");  // dial
      Drain(d, 500);
      // The modem answers; the dial window stays up with the call timer
      // running until the hang-up wait of 30 s.
      const std::string answer = "\r\nCONNECT 9600\r\n";
      if (write(modem_master, answer.data(), answer.size()) < 0) std::perror("write");
      if (!WaitFor(d, "CONNECT 9600", 2)) std::fprintf(stderr, "the modem's answer did not show\n");
      IdleSeconds(d, "call window (connected)", 5);
    }
    Stop(d);
    // Caller ID: the line is held open and listened on at the main screen.
    Child l = Start(program, dir, {"/C"}, {std::string("RINGLORE_COM2=") + slave_name, "RINGLORE_CALLERID=AT+VCID=1"});
    if (OpenMainScreen(l) && ModemGot(modem_master, "AT+VCID=1\r\n", 5)) {
      [[maybe_unused]] ssize_t n = write(modem_master, "OK\r\n", 4);
      IdleSeconds(l, "main screen, listening for calls", 5);
    }
    Stop(l);
    close(modem_master);
    close(modem_slave);
  }
  Peer(dir);
  std::filesystem::remove_all(dir);
}

// ---- The directory's own work, in-process -------------------------------

template <typename F>
double Time(F&& f, int rounds) {
  auto t0 = Clock::now();
  for (int i = 0; i < rounds; ++i) f();
  return Seconds(Clock::now() - t0) / rounds;
}

void InProcess() {
  std::string dir = std::filesystem::temp_directory_path() / ("ringlore-bench-ip-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  platform::FakePlatform fake;
  platform::SetCurrent(&fake);
  app::SetUpWindows();
  core::AllocateDirectory();
  std::string file = Phonelis(1000, 2);
  std::ofstream("PHONELIS", std::ios::binary) << file;
  auto guarded = [](auto&& f) {
    try {
      f();
    } catch (const window::ContinueAtMain&) {
    }
  };
  Add("load of 1000 entries (us)", "%.1f", Time([&] { guarded([] { core::LoadDirectory(); }); }, 50) * 1e6);
  Add("save of 1000 entries, flushed to disk (us)", "%.1f",
      Time([&] { guarded([] { app::SaveDirectory(); }); }, 20) * 1e6);
  Add("page redraw (us)", "%.1f", Time([] { app::ShowPage(); }, 200) * 1e6);
  // Sort a fresh copy of the shuffled directory each round.
  guarded([] { core::LoadDirectory(); });
  const core::DirectorySlots shuffled = core::State.Directory;
  core::DirectorySlots work;
  double sort_s = 0;
  for (int i = 0; i < 50; ++i) {
    work = shuffled;
    sort_s += Time([&] { app::ShellSortEntries(work, 1000); }, 1);
  }
  Add("sort of 1000 entries (us)", "%.1f", sort_s / 50 * 1e6);
  core::State.Directory[1000].name.replace(0, 9, "Zebediah ");
  Add("find of a text only entry 1000 holds (us)", "%.1f",
      Time([] { core::FindMatch(core::State.Directory, 1000, "zebediah", 1); }, 200) * 1e6);
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(dir);
}

}  // namespace

int main(int argc, char** argv) {
  std::string program = argc > 1 ? argv[1] : "";
  if (program.empty()) {
    auto self = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    for (auto candidate : {self / "rlore", self.parent_path() / "rlore"})
      if (std::filesystem::exists(candidate)) program = candidate;
  }
  if (program.empty()) {
    std::fprintf(stderr, "usage: ringlore_bench path/to/rlore\n");
    return 2;
  }
  RealProgram(program);
  InProcess();
  bool peer = std::any_of(rows.begin(), rows.end(), [](const Row& r) { return r.peer != "-"; });
  std::printf("%-62s %10s%s\n", "measure", "Ringlore", peer ? "      abook" : "");
  for (const Row& r : rows) {
    std::printf("%-62s %10s", r.what.c_str(), r.value.c_str());
    if (peer) std::printf(" %10s", r.peer.c_str());
    std::printf("\n");
  }
  return 0;
}
