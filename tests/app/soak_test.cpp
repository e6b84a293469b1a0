// Keystroke soak: the whole program, from its opening screen on, driven by
// random keys from a fixed seed against the fake platform: real files in a
// temporary directory, a modem that answers, a recording printer and
// program runner. Escape, or now and then a terminating signal at any
// screen, ends a run; the next one starts with the files the last one
// left, as a user starting the program again would. Before every key it
// checks what must always hold: at most 1000 entries, every save of
// PHONELIS and CONFDAT.DAT holding what is in memory, nothing left unsaved,
// a call log of whole lines, the four dialog windows open, no file open but
// a pending call log, a stack that does not grow, and a main screen that
// shows the directory in memory.
//
// RINGLORE_SOAK_KEYS sets the number of keys (100000 by default),
// RINGLORE_SOAK_SECONDS a time limit and RINGLORE_SOAK_SEED the seed. The
// long runs, ten million keys or ten minutes:
//   RINGLORE_SOAK_KEYS=10000000 build/tests/app_tests --gtest_filter='Soak*'
//   RINGLORE_SOAK_KEYS=999999999 RINGLORE_SOAK_SECONDS=600 build/tests/app_tests --gtest_filter='Soak*'
#include <dirent.h>
#include <execinfo.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <random>
#include <string>

#include "app/main_screen.h"
#include "app/startup.h"
#include "core/directory.h"
#include "core/run_options.h"
#include "core/settings.h"
#include "core/state.h"
#include "modem/call_log.h"
#include "modem/call_log_file.h"
#include "tests/app/soak_keys.h"
#include "tests/support/fake_screen.h"
#include "tests/support/program_state.h"
#include "window/video.h"
#include "window/win.h"

namespace {

using platform::FakePlatform;

long EnvNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

// Descriptors this process holds, not counting the one that lists them.
int OpenDescriptors() {
  DIR* dir = ::opendir("/proc/self/fd");
  if (dir == nullptr) return -1;
  int n = 0;
  while (dirent* entry = ::readdir(dir))
    if (entry->d_name[0] != '.') ++n;
  ::closedir(dir);
  return n - 1;
}

// Tells a rewritten file from the one seen before: a save renames a new
// file over the old one.
struct FileStamp {
  bool exists = false;
  ino_t inode = 0;
  off_t size = 0;
  long mtime_s = 0, mtime_ns = 0;
  bool operator==(const FileStamp&) const = default;
};

FileStamp Stamp(const char* name) {
  struct stat st {};
  FileStamp s;
  if (::stat(name, &st) != 0) return s;
  s = {true, st.st_ino, st.st_size, static_cast<long>(st.st_mtim.tv_sec), st.st_mtim.tv_nsec};
  return s;
}

// A directory of count entries with names that repeat now and then, so
// that sorting has work; some numbers are blank or dialed without prefix.
std::string DirectoryFile(std::mt19937& rng, int count, int records) {
  auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  std::string out = std::to_string(count) + "\r\n";
  for (int i = 0; i < records; ++i) {
    std::string name = below(10) == 0 ? "Smith" : "";
    while (name.size() < 4 + static_cast<size_t>(below(12))) name += static_cast<char>('A' + below(26));
    std::string number = below(8) == 0 ? "" : below(5) == 0 ? "X555-" : "555-";
    if (!number.empty()) number += std::to_string(1000 + below(9000));
    std::string record = name;
    record.resize(core::kNameLength, ' ');
    record += number;
    record.resize(core::kNameLength + core::kNumberLength, ' ');
    record += "note " + std::to_string(i);
    record.resize(core::kStoredLength, ' ');
    out += record + "\r\n";
  }
  return out;
}

// Thrown from the key hook to end a run when a check failed. Like the
// program's own control-flow types it is no std::exception, and nothing in
// the program catches it.
struct SoakStop {};

class Soak {
 public:
  Soak(FakePlatform& fake, const testing_support::TempDir& dir, uint32_t seed, long keys, long seconds)
      : fake_(fake),
        dir_(dir),
        seed_(seed),
        keys_wanted_(keys),
        seconds_(seconds),
        chooser_(seed),
        rng_(seed ^ 0x5eed) {}

  // Runs the program again and again until the keys are spent or a check
  // fails; failure() then says which.
  void Run();

  const std::string& failure() const { return failure_; }
  long keys() const { return keys_; }
  int runs() const { return runs_; }
  int signals() const { return signals_; }
  int saves_checked() const { return saves_checked_; }
  int settings_saves_checked() const { return settings_saves_checked_; }
  long log_lines() const { return log_lines_; }
  long max_stack() const { return max_stack_; }
  // The most the stack depth of one screen's key poll varied.
  long stack_spread() const;
  const std::array<long, soak::kScreenKinds>& screens() const { return screens_; }

 private:
  void PrepareFiles();
  void InjectFaults();
  void AnswerLikeAModem(const std::string& sent);
  void BeforeKey(const std::string& key);
  void CheckState(soak::Screen screen);
  void CheckSaves();
  void CheckNothingUnsaved();
  void CheckCallLog();
  void CheckMainScreen(const soak::View& view);
  void CheckAfterExit(int code);
  void PushNextKey(const soak::View& view);
  [[noreturn]] void Fail(const std::string& what);
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

  FakePlatform& fake_;
  const testing_support::TempDir& dir_;
  uint32_t seed_;
  long keys_wanted_;
  long seconds_;
  soak::KeyChooser chooser_;
  std::mt19937 rng_;
  std::chrono::steady_clock::time_point start_;
  std::string failure_;
  long keys_ = 0;
  int runs_ = 0, signals_ = 0;
  int saves_checked_ = 0, settings_saves_checked_ = 0;
  int descriptors_ = 0;
  bool modem_answers_ = true;
  bool page_may_be_stale_ = false;  // a save failed since the page was last drawn for sure
  // PHONELIS as last read back, and whether the directory in memory may
  // hold what it does not (a save failed, or start-up read a damaged file).
  std::unique_ptr<core::DirectorySlots> file_slots_ = std::make_unique<core::DirectorySlots>();
  core::DirectoryRead file_read_;
  bool unsaved_allowed_ = false;
  uintptr_t base_frame_ = 0;
  long max_stack_ = 0;
  std::array<long, soak::kScreenKinds> least_stack_, most_stack_;
  FileStamp directory_stamp_, settings_stamp_, log_stamp_;
  bool log_pending_ = false;
  long log_lines_ = 0;
  std::deque<std::string> recent_;  // the last keys, for the failure report
  std::array<long, soak::kScreenKinds> screens_{};
};

// Deeper than any screen needs.
constexpr long kStackLimit = 512 * 1024;

// True when one call site is active twice on the stack: the program's
// loops never recurse, so a failure path that calls back into a feature
// or the main loop instead of going back to its top shows as a repeated
// return address once it has nested twice.
bool CallSiteRepeated() {
  std::array<void*, 256> frames;
  int n = ::backtrace(frames.data(), static_cast<int>(frames.size()));
  if (n == static_cast<int>(frames.size())) return true;
  std::sort(frames.begin(), frames.begin() + n);
  return std::adjacent_find(frames.begin(), frames.begin() + n) != frames.begin() + n;
}

void Soak::Run() {
  start_ = std::chrono::steady_clock::now();
  descriptors_ = OpenDescriptors();
  least_stack_.fill(kStackLimit);
  most_stack_.fill(0);
  fake_.before_key = [this](const std::string& key) { BeforeKey(key); };
  fake_.serial.on_send = [this](const std::string& sent) { AnswerLikeAModem(sent); };
  dir_.Write("PHONELIS", DirectoryFile(rng_, 990, 990));
  for (;;) {
    testing_support::ResetProgramState();
    fake_.SetInsertMode(false);
    PrepareFiles();
    static const char* const kCommandLines[] = {"/C", "/C", "/C", "/C", "/C", "/M", "/C /N", "/n/2400", "/C/9600"};
    const char* command_line = kCommandLines[std::uniform_int_distribution<int>(0, 8)(rng_)];
    if (fake_.ScriptDone()) {
      if (keys_ >= keys_wanted_) return;
      PushNextKey(soak::View(fake_));
    }
    ++runs_;
    page_may_be_stale_ = false;  // start-up draws the page
    base_frame_ = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    int code = 0;
    try {
      code = app::Run(command_line);
    } catch (const platform::ScriptEnded&) {
      return;  // the keys are spent
    } catch (const SoakStop&) {
      return;
    }
    try {
      CheckAfterExit(code);
    } catch (const SoakStop&) {
      return;
    }
  }
}

// The files a run starts with: mostly those the last run left, sometimes
// none, a new large directory or a damaged one.
void Soak::PrepareFiles() {
  // Every damaged directory a run starts with is kept as PHONELIS.BAK or
  // .B01 to .B99 by its first save; once all hundred are taken that save
  // fails, as it must. A user clears them away long before: so does the
  // soak, now and then.
  if (std::uniform_int_distribution<int>(0, 99)(rng_) < 2) {
    std::remove("PHONELIS.BAK");
    for (int n = 1; n <= 99; ++n)
      std::remove(("PHONELIS.B" + std::string(n < 10 ? "0" : "") + std::to_string(n)).c_str());
  }
  int roll = std::uniform_int_distribution<int>(0, 99)(rng_);
  if (roll < 4) {
    std::remove("PHONELIS");
  } else if (roll < 8) {
    dir_.Write("PHONELIS", DirectoryFile(rng_, 995, 995));
  } else if (roll < 10) {
    dir_.Write("PHONELIS", DirectoryFile(rng_, 60, 40));  // fewer records than the count
  } else if (roll < 12) {
    dir_.Write("PHONELIS", "0\r\n");
  } else if (roll < 14) {
    dir_.Write("PHONELIS", DirectoryFile(rng_, 1200, 1200));
  }
  roll = std::uniform_int_distribution<int>(0, 99)(rng_);
  if (roll < 4) std::remove("CONFDAT.DAT");
  if (roll >= 4 && roll < 7) dir_.Write("CONFDAT.DAT", "15\r\n0\r\nx\r\n");
  directory_stamp_ = Stamp("PHONELIS");
  settings_stamp_ = Stamp("CONFDAT.DAT");
  // A file that does not read back as it stands (missing, damaged, more
  // than 1000 entries) differs from what start-up loads until a save.
  const std::string bytes = dir_.Read("PHONELIS");
  file_read_ = core::ParseDirectory(bytes, *file_slots_);
  unsaved_allowed_ = core::FormatDirectory(*file_slots_, file_read_.count) != bytes;
}

// For stretches of keys the modem, the disk, the printer or the programs
// fail.
void Soak::InjectFaults() {
  using platform::SerialError;
  fake_.serial.open_error = Chance(0.06) ? SerialError::kNoDevice : SerialError::kNone;
  fake_.serial.send_error = Chance(0.04) ? SerialError::kTimeout : SerialError::kNone;
  chooser_.SetModemFailing(fake_.serial.open_error != SerialError::kNone ||
                           fake_.serial.send_error != SerialError::kNone);
  modem_answers_ = !Chance(0.1);
  fake_.fail_saves = Chance(0.05);
  fake_.fail_appends = Chance(0.05);
  fake_.printer.fail_writes = Chance(0.05) ? 1 + std::uniform_int_distribution<int>(0, 4)(rng_) : 0;
  fake_.run_result = Chance(0.1) ? platform::RunResult{false, -1} : platform::RunResult{true, 0};
  // What was recorded is dropped, so that a long run keeps its size.
  fake_.printer.printed.clear();
  fake_.serial.sent.clear();
  fake_.serial.send_times.clear();
  fake_.serial.dtr_changes.clear();
  fake_.runs.clear();
  fake_.plain_text.clear();
}

// "OK" mostly, now and then another answer or a burst of noise longer than
// the dialer's line for what the modem says.
void Soak::AnswerLikeAModem(const std::string& sent) {
  if (!modem_answers_ || sent.find('\r') == std::string::npos) return;
  static const char* const kAnswers[] = {"\r\nOK\r\n", "\r\nOK\r\n", "\r\nOK\r\n", "\r\nNO CARRIER\r\n",
                                         "\r\nBUSY\r\n"};
  std::string answer = kAnswers[std::uniform_int_distribution<int>(0, 4)(rng_)];
  if (Chance(0.1)) {
    answer.clear();
    for (int n = std::uniform_int_distribution<int>(1, 120)(rng_); n > 0; --n)
      answer += static_cast<char>(std::uniform_int_distribution<int>(1, 255)(rng_));
  }
  for (char c : answer) fake_.serial.incoming.push_back(static_cast<unsigned char>(c));
}

void Soak::BeforeKey(const std::string& key) {
  ++keys_;
  recent_.push_back(soak::KeyName(key));
  if (recent_.size() > 40) recent_.pop_front();
  soak::View view(fake_);
  CheckState(view.screen);
  CheckSaves();
  CheckCallLog();
  if (fake_.fail_saves) page_may_be_stale_ = unsaved_allowed_ = true;
  if (view.screen == soak::Screen::kMain) {
    CheckNothingUnsaved();
    CheckMainScreen(view);
    // A movement key draws the page again.
    if (key.size() == 2 && key[0] == '\0' && !fake_.fail_saves &&
        std::string{platform::kUp, platform::kDown, platform::kPgUp, platform::kPgDn, platform::kHome, platform::kEnd}
                .find(key[1]) != std::string::npos)
      page_may_be_stale_ = false;
  }
  if (keys_ % 1000 == 0) InjectFaults();
  bool out_of_time =
      seconds_ > 0 && keys_ % 256 == 0 && std::chrono::steady_clock::now() - start_ > std::chrono::seconds(seconds_);
  if (out_of_time) keys_wanted_ = keys_;
  if (keys_ < keys_wanted_) PushNextKey(view);
  // Now and then the program is told to end, as by SIGTERM, SIGHUP or the
  // terminal going away, from whatever screen is up.
  if (Chance(0.0005)) {
    ++signals_;
    throw platform::Terminated{15};
  }
}

void Soak::PushNextKey(const soak::View& view) {
  ++screens_[static_cast<int>(view.screen)];
  soak::NextKey next = chooser_.Choose(view);
  if (next.pause_s > 0) fake_.Pause(next.pause_s);
  fake_.Key(next.key);
}

void Soak::CheckState(soak::Screen screen) {
  const int count = core::State.EntryCount;
  if (count < 0 || count > core::kMaxEntries) Fail("EntryCount is " + std::to_string(count));
  if (core::State.CurrentEntry < 1 || core::State.CurrentEntry > std::max(count, 1))
    Fail("CurrentEntry is " + std::to_string(core::State.CurrentEntry) + " of " + std::to_string(count));
  for (int i = 1; i <= core::kDirectorySlots; ++i)
    if (core::EntryRecord(core::State.Directory[i]).size() != static_cast<size_t>(core::kStoredLength))
      Fail("slot " + std::to_string(i) + " holds " +
           std::to_string(core::EntryRecord(core::State.Directory[i]).size()) + " characters");
  if (testing_support::OpenWindowCount() != 4)
    Fail("windows open: " + std::to_string(testing_support::OpenWindowCount()));
  // DIALLOG.LOG is the one file kept open between operations.
  int expected = descriptors_ + (modem::LogLinePending() ? 1 : 0);
  int open = OpenDescriptors();
  if (open != expected) Fail("descriptors open: " + std::to_string(open) + ", expected " + std::to_string(expected));
  long depth = static_cast<long>(base_frame_ - reinterpret_cast<uintptr_t>(__builtin_frame_address(0)));
  max_stack_ = std::max(max_stack_, depth);
  if (depth > kStackLimit) Fail("stack " + std::to_string(depth) + " bytes deep");
  // Walking the stack costs more than the rest of the checks: it is done
  // when a screen polls deeper than it did before, as a nested one would.
  const int s = static_cast<int>(screen);
  least_stack_[s] = std::min(least_stack_[s], depth);
  if (depth <= most_stack_[s]) return;
  most_stack_[s] = depth;
  if (CallSiteRepeated())
    Fail(std::string("a call site is active twice while the ") + soak::ScreenName(screen) + " polls");
}

long Soak::stack_spread() const {
  long spread = 0;
  for (int s = 0; s < soak::kScreenKinds; ++s)
    if (most_stack_[s] > 0) spread = std::max(spread, most_stack_[s] - least_stack_[s]);
  return spread;
}

// After every save the file holds what is in memory, whole.
void Soak::CheckSaves() {
  FileStamp directory = Stamp("PHONELIS");
  if (!(directory == directory_stamp_)) {
    directory_stamp_ = directory;
    ++saves_checked_;
    const std::string bytes = dir_.Read("PHONELIS");
    if (bytes != core::FormatDirectory(core::State.Directory, core::State.EntryCount))
      Fail("PHONELIS differs from the directory");
    file_read_ = core::ParseDirectory(bytes, *file_slots_);
    if (!file_read_.complete || file_read_.count != std::min(core::State.EntryCount, core::kMaxEntries))
      Fail("PHONELIS reads back as " + std::to_string(file_read_.count) + " entries");
    for (int i = 1; i <= file_read_.count; ++i)
      if ((*file_slots_)[i] != core::State.Directory[i])
        Fail("PHONELIS entry " + std::to_string(i) + " reads back differently");
    unsaved_allowed_ = false;
  }
  FileStamp settings = Stamp("CONFDAT.DAT");
  if (!(settings == settings_stamp_)) {
    settings_stamp_ = settings;
    ++settings_saves_checked_;
    if (dir_.Read("CONFDAT.DAT") != core::FormatSettings(core::State.Settings))
      Fail("CONFDAT.DAT differs from the settings");
  }
}

// DIALLOG.LOG holds its two header lines and whole 79-character lines; the
// last one lacks its elapsed time while a call's line is pending.
void Soak::CheckCallLog() {
  const FileStamp stamp = Stamp("DIALLOG.LOG");
  const bool pending = modem::LogLinePending();
  if (stamp == log_stamp_ && pending == log_pending_) return;
  log_stamp_ = stamp;
  log_pending_ = pending;
  if (!stamp.exists) {
    if (pending) Fail("a call-log line is pending without DIALLOG.LOG");
    return;
  }
  const std::string bytes = dir_.Read("DIALLOG.LOG");
  const std::string header = modem::CallLogHeader();
  if (bytes.compare(0, header.size(), header) != 0) Fail("DIALLOG.LOG does not begin with its header");
  size_t at = header.size();
  log_lines_ = 0;
  for (size_t end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2, ++log_lines_)
    if (end - at != 79) Fail("DIALLOG.LOG has a line of " + std::to_string(end - at) + " characters");
  if (bytes.size() - at != (pending ? 71u : 0u))
    Fail("DIALLOG.LOG ends in " + std::to_string(bytes.size() - at) + " characters of an unfinished line" +
         (pending ? " while one is pending" : ""));
}

// Every change is saved when it is made: back on the main screen the file
// holds the directory in memory, unless a save failed (or start-up read a
// damaged or oversized file) since the last save.
void Soak::CheckNothingUnsaved() {
  if (unsaved_allowed_) return;
  if (file_read_.count != core::State.EntryCount)
    Fail("the directory holds " + std::to_string(core::State.EntryCount) + " entries, PHONELIS " +
         std::to_string(file_read_.count));
  for (int i = 1; i <= file_read_.count; ++i)
    if ((*file_slots_)[i] != core::State.Directory[i])
      Fail("entry " + std::to_string(i) + " was changed and not saved");
}

// The bare main screen shows the page of the current entry as the
// directory holds it, the current row highlighted and its number in the
// title row. A save that fails goes back to the main loop without drawing
// the page again, as the DOS program did (a sorted directory still shows
// unsorted, an edited one without its highlight), so after saves failed the
// screen is looked at again only once a movement key has drawn the page.
void Soak::CheckMainScreen(const soak::View& view) {
  if (page_may_be_stale_) return;
  const int start = app::PageStart(core::State.CurrentEntry);
  auto cells = [&](int row, int col, int n) {
    return view.cells.substr((row - 1) * platform::kVideoCols + col - 1, n);
  };
  for (int k = 0; k < app::kPageRows; ++k) {
    const int row = app::kFirstListRow + k;
    const core::Entry& entry = core::State.Directory[start + k];
    std::string want = entry.name + entry.number.substr(0, core::kNumberShown) + entry.notes;
    if (cells(row, 2, core::kNameLength) + cells(row, 24, core::kNumberShown) + cells(row, 42, core::kNotesLength) !=
        want)
      Fail("list row " + std::to_string(row) + " does not show slot " + std::to_string(start + k));
  }
  const std::string number = std::to_string(core::State.CurrentEntry) + "   ";
  if (cells(2, 4, static_cast<int>(number.size())) != number) Fail("the title row does not show the current entry");
  // A monochrome display maps the colours, so they are looked at in colour.
  if (core::State.MonoDisplay != 0) return;
  const core::SettingsRecord& s = core::State.Settings;
  int normal = 0, highlight = 0;
  window::MakeAttr(s.normalTextColor, s.normalBackColor, normal);
  window::MakeAttr(s.normalBackColor, s.normalTextColor > 7 ? s.normalTextColor - 8 : s.normalTextColor, highlight);
  const int current_row = core::State.CurrentEntry - start + app::kFirstListRow;
  for (int row = app::kFirstListRow; row < app::kFirstListRow + app::kPageRows; ++row)
    if (fake_.AttrAt(row, 2) != (row == current_row ? highlight : normal))
      Fail("list row " + std::to_string(row) + " has the wrong colours; the current entry is on row " +
           std::to_string(current_row));
}

void Soak::CheckAfterExit(int code) {
  if (code != 0) Fail("exit code " + std::to_string(code));
  if (testing_support::OpenWindowCount() != 0)
    Fail("windows open after the exit: " + std::to_string(testing_support::OpenWindowCount()));
  if (modem::LogLinePending()) Fail("a call-log line is pending after the exit");
  if (OpenDescriptors() != descriptors_) Fail("descriptors open after the exit: " + std::to_string(OpenDescriptors()));
  CheckSaves();
  CheckCallLog();
}

void Soak::Fail(const std::string& what) {
  failure_ = what + "\nseed " + std::to_string(seed_) + ", key " + std::to_string(keys_) + ", run " +
             std::to_string(runs_) + "\nlast keys:";
  for (const std::string& k : recent_) failure_ += " " + k;
  failure_ += "\nscreen:\n" + fake_.ScreenText();
  throw SoakStop{};
}

class SoakTest : public testing_support::FakeScreenTest {
 protected:
  ~SoakTest() override { testing_support::ResetProgramState(); }
};

TEST_F(SoakTest, RandomKeysKeepEveryInvariant) {
  const long keys = EnvNumber("RINGLORE_SOAK_KEYS", 100000);
  const long seconds = EnvNumber("RINGLORE_SOAK_SECONDS", 0);
  const auto seed = static_cast<uint32_t>(EnvNumber("RINGLORE_SOAK_SEED", 1989));
  Soak soak(fake_, dir_, seed, keys, seconds);
  auto start = std::chrono::steady_clock::now();
  soak.Run();
  double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_TRUE(soak.failure().empty()) << soak.failure();
  if (seconds == 0) {
    EXPECT_EQ(soak.keys(), keys);
  }
  std::printf(
      "soak: %ld keys in %.2f s (%.0f keys/s), %d runs (%d ended by a signal), %d saves of PHONELIS and %d of "
      "CONFDAT.DAT checked, "
      "%ld calls logged, deepest stack %ld bytes, one screen's polls at most %ld bytes apart\nsoak: keys by screen:",
      soak.keys(), elapsed, soak.keys() / elapsed, soak.runs(), soak.signals(), soak.saves_checked(),
      soak.settings_saves_checked(), soak.log_lines(), soak.max_stack(), soak.stack_spread());
  for (int s = 0; s < soak::kScreenKinds; ++s)
    std::printf(" %s %ld;", soak::ScreenName(static_cast<soak::Screen>(s)), soak.screens()[s]);

  std::printf("\n");
  // The soak reached the places it is meant to exercise.
  EXPECT_GT(soak.runs(), 1);
  EXPECT_GT(soak.saves_checked(), 10);
}

}  // namespace
