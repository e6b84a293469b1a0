// Crash safety of saving: the real program, on a pseudo-terminal, edits a
// directory of 1000 entries and is killed with SIGKILL at random moments
// while it saves. After every kill PHONELIS must hold either the directory
// from before the edit or the one after it, whole.
//
// The kill is timed from the first file activity of the save, which
// inotify reports, with a delay spread from microseconds to tens of
// milliseconds, so that kills land before, during and after the writing.
// Start-up takes about six seconds (the opening screen's pause), so rounds
// run side by side, each worker in a directory of its own.
//
// A second test runs the same rounds on a test program whose save
// empties PHONELIS and writes it line by line, as the DOS program did, and
// expects the damage to be found: the test is known to bite.
#include <poll.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/directory.h"
#include "tests/support/fake_screen.h"
#include "tests/support/program_pty.h"

namespace {

using testing_support::ReadWhole;
using Lines = std::vector<std::string>;  // the 89 stored characters of each entry

constexpr int kEntries = 1000;

std::string Format(const Lines& lines) {
  std::string out = std::to_string(lines.size()) + "\r\n";
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// Where the notes begin in a record.
constexpr int kNotesAt = core::kNameLength + core::kNumberLength;

// The entries of well-formed PHONELIS bytes; false for anything else.
bool Parse(const std::string& bytes, Lines& lines) {
  auto slots = std::make_unique<core::DirectorySlots>();
  core::DirectoryRead read = core::ParseDirectory(bytes, *slots);
  if (!read.complete) return false;
  lines.clear();
  for (int i = 1; i <= read.count; ++i) lines.push_back(core::EntryRecord((*slots)[i]));
  return Format(lines) == bytes;
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string Padded(std::string text, size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string Letters(std::mt19937& rng, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += static_cast<char>('A' + std::uniform_int_distribution<int>(0, 25)(rng));
  return out;
}

Lines NewDirectory(std::mt19937& rng) {
  Lines lines;
  for (int i = 0; i < kEntries; ++i)
    lines.push_back(
        Padded(Padded(Padded(Letters(rng, 8), core::kNameLength) + "555-" + std::to_string(1000 + i), kNotesAt) +
                   "note " + std::to_string(i),
               core::kStoredLength));
  return lines;
}

// One scripted edit and what the file must hold after it.
enum class Edit { kName, kNotes, kDelete, kInsert, kSort };

struct Round {
  Edit edit = Edit::kName;
  int entry = 1;  // reached by Down from entry 1
  std::string text;
};

Round ChooseRound(std::mt19937& rng, const Lines& lines, int number) {
  Round r;
  int roll = std::uniform_int_distribution<int>(0, 99)(rng);
  r.edit = roll < 45   ? Edit::kName
           : roll < 65 ? Edit::kNotes
           : roll < 80 ? Edit::kDelete
           : roll < 95 ? Edit::kInsert
                       : Edit::kSort;
  if (r.edit == Edit::kInsert && lines.size() >= kEntries) r.edit = Edit::kName;  // a full directory takes no more
  if (lines.empty()) r.edit = Edit::kInsert;
  int last = std::max(1, std::min(15, static_cast<int>(lines.size())));
  r.entry = std::uniform_int_distribution<int>(1, last)(rng);
  r.text = "R" + std::to_string(number) + " " + Letters(rng, 6);
  return r;
}

Lines Apply(Lines lines, const Round& r) {
  const size_t k = static_cast<size_t>(r.entry - 1);
  switch (r.edit) {
    case Edit::kName: lines[k].replace(0, core::kNameLength, Padded(r.text, core::kNameLength)); break;
    case Edit::kNotes: lines[k].replace(kNotesAt, core::kNotesLength, Padded(r.text, core::kNotesLength)); break;
    case Edit::kDelete:
      // The last entry is cleared rather than removed.
      if (k + 1 == lines.size())
        lines[k] = std::string(core::kStoredLength, ' ');
      else
        lines.erase(lines.begin() + static_cast<long>(k));
      break;
    case Edit::kInsert: lines.insert(lines.begin() + static_cast<long>(k), Padded(r.text, core::kStoredLength)); break;
    case Edit::kSort: std::sort(lines.begin(), lines.end()); break;
  }
  return lines;
}

const char* EditName(Edit e) {
  switch (e) {
    case Edit::kName: return "name edit";
    case Edit::kNotes: return "notes edit";
    case Edit::kDelete: return "deletion";
    case Edit::kInsert: return "insertion";
    case Edit::kSort: return "sort";
  }
  return "";
}

// File activity in a directory: when a save began, and whether PHONELIS
// was put in place (renamed over, or closed after writing) before the kill.
class SaveWatch {
 public:
  explicit SaveWatch(const std::string& dir) {
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ >= 0) inotify_add_watch(fd_, dir.c_str(), IN_CREATE | IN_OPEN | IN_MODIFY | IN_MOVED_TO | IN_CLOSE_WRITE);
  }
  ~SaveWatch() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool ok() const { return fd_ >= 0; }
  void Forget() {
    Drain();
    began_ = finished_ = false;
  }
  bool WaitForBegin(int timeout_ms) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!began_ && std::chrono::steady_clock::now() < until) Read(5);
    return began_;
  }
  // What happened up to now: reads every event waiting.
  bool Began() {
    Drain();
    return began_;
  }
  bool Finished() {
    Drain();
    return finished_;
  }

 private:
  void Drain() {
    while (Read(0)) {
    }
  }
  // Takes one batch of events; false when none came within timeout_ms.
  bool Read(int timeout_ms) {
    pollfd pfd{fd_, POLLIN, 0};
    if (::poll(&pfd, 1, timeout_ms) <= 0) return false;
    alignas(inotify_event) char buf[8192];
    ssize_t n = ::read(fd_, buf, sizeof buf);
    for (ssize_t at = 0; at < n;) {
      auto* event = reinterpret_cast<inotify_event*>(buf + at);
      began_ = true;
      std::string name = event->len > 0 ? event->name : "";
      if (name == "PHONELIS" && (event->mask & (IN_MOVED_TO | IN_CLOSE_WRITE))) finished_ = true;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
    return n > 0;
  }

  int fd_ = -1;
  bool began_ = false, finished_ = false;
};

struct Tally {
  std::mutex mutex;
  int rounds = 0, kept_old = 0, wrote_new = 0, mid_save = 0, saves_begun = 0;
  std::vector<std::string> damage;     // rounds that left anything else
  std::vector<std::string> leftovers;  // files a killed save left that the next run did not remove
  std::vector<std::string> problems;   // rounds that could not be run
};

class Worker {
 public:
  Worker(const std::string& binary, int id, Tally& tally) : binary_(binary), rng_(7919u * (id + 1)), tally_(tally) {
    dir_ = (std::filesystem::temp_directory_path() /
            ("ringlore-crash-" + std::to_string(::getpid()) + "-" + std::to_string(id)))
               .string();
    std::filesystem::create_directories(dir_);
    WriteFile(dir_ + "/PHONELIS", Format(NewDirectory(rng_)));
  }
  ~Worker() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  void RunRound(int number);

 private:
  bool TypeEdit(testing_support::ProgramOnPty& program, const Round& r, std::string& final_keys);
  void Problem(const std::string& what) {
    std::lock_guard<std::mutex> lock(tally_.mutex);
    tally_.problems.push_back(what);
  }

  std::string binary_;
  std::string dir_;
  std::mt19937 rng_;
  Tally& tally_;
};

// Types the edit up to its last key, which is left in final_keys: the one
// that makes the program save. Each field of the line editor is typed only
// once it is drawn, since a field starts by dropping keys typed ahead.
bool Worker::TypeEdit(testing_support::ProgramOnPty& program, const Round& r, std::string& final_keys) {
  std::string downs;
  for (int i = 1; i < r.entry; ++i) downs += "\x1b[B";
  const std::string erase_name(core::kNameLength, '\x7f'), erase_notes(core::kNotesLength, '\x7f');
  constexpr int kQuiet = 60, kTimeout = 5000;
  switch (r.edit) {
    case Edit::kName:
      final_keys = "\r";
      return program.Step(downs + "E", kQuiet, kTimeout) &&
             program.Step(erase_name + r.text + "\r", kQuiet, kTimeout) && program.Step("\r", kQuiet, kTimeout);
    case Edit::kNotes: final_keys = erase_notes + r.text + "\r"; return program.Step(downs + "N", kQuiet, kTimeout);
    case Edit::kDelete: final_keys = "y"; return program.Step(downs + "\x1b[3~", kQuiet, kTimeout);
    case Edit::kInsert:
      final_keys = "\r";
      return program.Step(downs + "\x1b[2~", kQuiet, kTimeout) && program.Step(r.text + "\r", kQuiet, kTimeout) &&
             program.Step("\r", kQuiet, kTimeout);
    case Edit::kSort: final_keys = "S"; return downs.empty() || program.Step(downs, kQuiet, kTimeout);
  }
  return false;
}

void Worker::RunRound(int number) {
  const std::string path = dir_ + "/PHONELIS";
  const std::string old_bytes = ReadWhole(path);
  Lines old;
  if (!Parse(old_bytes, old)) return Problem("round " + std::to_string(number) + ": no directory to start from");
  const Round r = ChooseRound(rng_, old, number);
  const std::string new_bytes = Format(Apply(old, r));
  const std::string what =
      "round " + std::to_string(number) + " (" + EditName(r.edit) + " of entry " + std::to_string(r.entry) + ")";

  SaveWatch watch(dir_);
  testing_support::ProgramOnPty program(binary_, {"/N"}, dir_);
  if (!watch.ok() || !program.started()) return Problem(what + ": cannot start the program");
  char letter = program.WaitForContinueLetter(30000);
  if (letter == 0) return Problem(what + ": no opening prompt");
  program.Send(std::string(1, letter));
  if (!program.WaitFor("Ringlore V1.5", 10000)) return Problem(what + ": no main screen");
  program.WaitQuiet(150, 5000);
  // The run holds the lock: what the last round's killed save left beside
  // PHONELIS is gone.
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
    const std::string name = entry.path().filename().string();
    if (name == "PHONELIS" || name == "PHONELIS.LCK") continue;
    std::lock_guard<std::mutex> lock(tally_.mutex);
    tally_.leftovers.push_back(what + ": " + name);
  }
  std::string final_keys;
  if (!TypeEdit(program, r, final_keys)) return Problem(what + ": the program did not answer the keys");

  // The kill: mostly timed from the save's first file activity, log-uniform
  // between 20 microseconds and 50 milliseconds; now and then timed from
  // the last key instead, which may be before the save begins.
  watch.Forget();
  const bool from_key = std::uniform_int_distribution<int>(0, 9)(rng_) == 0;
  const double delay_us = std::exp(std::uniform_real_distribution<double>(std::log(20.0), std::log(50000.0))(rng_));
  program.Send(final_keys);
  if (!from_key) watch.WaitForBegin(3000);
  std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>(from_key ? delay_us / 4 : delay_us)));
  program.Kill(SIGKILL);
  int status = program.Wait(5000);
  const bool began = watch.Began(), finished = watch.Finished();
  if (status == -1 || !WIFSIGNALED(status)) return Problem(what + ": the program did not end by the kill");

  const std::string after = ReadWhole(path);
  std::lock_guard<std::mutex> lock(tally_.mutex);
  ++tally_.rounds;
  if (began) ++tally_.saves_begun;
  if (began && !finished) ++tally_.mid_save;
  if (after == old_bytes) {
    ++tally_.kept_old;
  } else if (after == new_bytes) {
    ++tally_.wrote_new;
  } else {
    size_t diff = 0;
    while (diff < after.size() && diff < new_bytes.size() && after[diff] == new_bytes[diff]) ++diff;
    tally_.damage.push_back(what + ", killed " + std::to_string(static_cast<long>(delay_us)) + " us after " +
                            (from_key ? "the key" : "the save began") + ": PHONELIS has " +
                            std::to_string(after.size()) + " bytes, the old " + std::to_string(old_bytes.size()) +
                            ", the new " + std::to_string(new_bytes.size()) + " (same as the new up to byte " +
                            std::to_string(diff) + ")");
    WriteFile(path, old_bytes);  // the next round starts from a whole file
  }
}

void RunRounds(const std::string& binary, int rounds, int workers, Tally& tally) {
  std::atomic<int> next{0};
  std::vector<std::thread> threads;
  for (int id = 0; id < workers; ++id) {
    threads.emplace_back([&, id] {
      Worker worker(binary, id, tally);
      for (int n = next++; n < rounds; n = next++) worker.RunRound(n + 1);
    });
  }
  for (auto& t : threads) t.join();
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\n";
  return out;
}

TEST(CrashSafety, KilledWhileSavingLeavesTheOldOrTheNewDirectory) {
  constexpr int kRounds = 200;
  Tally tally;
  RunRounds(RINGLORE_BINARY, kRounds, 40, tally);
  EXPECT_TRUE(tally.problems.empty()) << Joined(tally.problems);
  EXPECT_EQ(tally.rounds, kRounds);
  EXPECT_TRUE(tally.damage.empty()) << tally.damage.size() << " rounds left a damaged PHONELIS:\n"
                                    << Joined(tally.damage);
  EXPECT_TRUE(tally.leftovers.empty()) << "left beside PHONELIS at the start of a round:\n" << Joined(tally.leftovers);
  // The kills did land in the saves, and on both sides of the rename.
  EXPECT_GE(tally.mid_save, kRounds / 10);
  EXPECT_GE(tally.kept_old, kRounds / 10);
  EXPECT_GE(tally.wrote_new, kRounds / 10);
  std::printf("crash: %d rounds, %d saves begun, %d killed mid-save; the old directory kept %d times, the new %d\n",
              tally.rounds, tally.saves_begun, tally.mid_save, tally.kept_old, tally.wrote_new);
}

TEST(CrashSafety, ASaveInPlaceIsCaught) {
  constexpr int kRounds = 20;
  Tally tally;
  RunRounds(RINGLORE_IN_PLACE_SAVE_PROBE, kRounds, kRounds, tally);
  EXPECT_TRUE(tally.problems.empty()) << Joined(tally.problems);
  EXPECT_EQ(tally.rounds, kRounds);
  EXPECT_FALSE(tally.damage.empty()) << "a save that writes PHONELIS in place was never caught";
  std::printf("crash, save in place: %zu of %d rounds left a damaged PHONELIS, e.g. %s\n", tally.damage.size(),
              tally.rounds, tally.damage.empty() ? "none" : tally.damage.front().c_str());
}

}  // namespace
