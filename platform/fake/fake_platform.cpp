/*
 * Runs a program on a virtual clock and scripted input, without any real waiting. A wait
 * alternates between looking for a wanted event that is ready and moving the clock to the next
 * moment one could be, until an event is found or ScriptEnded is thrown. Serial records, pauses
 * and started programs share that clock, so their times can be compared. Shell, viewer and program
 * starts are only recorded and answered with results set beforehand, while saves and appends go on
 * to the base class unless they are set to fail.
 */
#include "platform/fake/fake_platform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <utility>

#include "platform/cp437.h"

namespace platform {

// ---- Serial -------------------------------------------------------------

SerialError FakeSerial::Open(int port, int irq, long speed) {
  // Noted before the failure check, so a refused open still shows what was asked for; opens counts
  // successes only.
  last_port = port;
  last_irq = irq;
  last_speed = speed;
  if (open_error != SerialError::kNone) return open_error;
  open_ = true;
  dtr = true;
  ++opens;
  return SerialError::kNone;
}

void FakeSerial::Close() {
  if (open_) ++closes;
  open_ = false;
}

SerialError FakeSerial::Send(const std::string& bytes) {
  // On a closed port the text is dropped without a record, yet the result is kNone.
  if (!open_) return SerialError::kNone;
  if (send_error != SerialError::kNone) return send_error;
  sent += bytes;
  if (clock) send_times.push_back(clock());
  // Called last, so the callback already finds the text in sent and can queue its answer for the
  // next wait.
  if (on_send) on_send(bytes);
  return SerialError::kNone;
}

int FakeSerial::ReadByte() {
  // This 0 looks the same as a received zero byte; DataWaiting tells them apart.
  if (!open_ || incoming.empty()) return 0;
  int b = incoming.front();
  incoming.pop_front();
  return b;
}

SerialError FakeSerial::SetDTR(bool on) {
  if (!open_) return SerialError::kNone;
  dtr = on;
  dtr_changes.push_back({clock ? clock() : 0, on});
  return SerialError::kNone;
}

// ---- Printer ------------------------------------------------------------

bool FakePrinter::Begin() {
  job_.clear();
  return true;
}

bool FakePrinter::Write(const std::string& bytes) {
  ++writes;
  // Failed writes count in writes too: with fail_writes 2 and fail_on_write 3, the first three
  // writes all fail.
  if (fail_writes > 0) {
    --fail_writes;
    return false;
  }
  if (writes == fail_on_write) return false;
  job_ += bytes;
  return true;
}

bool FakePrinter::End() {
  printed += job_;
  job_.clear();
  ++jobs;
  return true;
}

// ---- Platform -----------------------------------------------------------

FakePlatform::FakePlatform() {
  // The lambda keeps this object's address, so the platform must stay where it was built.
  serial.clock = [this] { return now_ms_; };
}

FakePlatform& FakePlatform::Keys(const std::string& chars) {
  for (char c : chars) script_.push_back({std::string(1, c), 0});
  return *this;
}

FakePlatform& FakePlatform::Key(const std::string& key_text) {
  script_.push_back({key_text, 0});
  return *this;
}

FakePlatform& FakePlatform::Ext(int scan) { return Key(platform::Ext(scan)); }

FakePlatform& FakePlatform::Pause(double seconds) {
  // An empty key text marks a pause, so Key("") acts as a pause of no length.
  script_.push_back({"", seconds * 1000});
  return *this;
}

// Hands over at most one event, asking for time first, then keys, serial bytes, programs and
// folders. It never moves the clock.
bool FakePlatform::ReadyEvent(EventKinds wanted, double until_ms, Event& event) {
  if (TimeEvent(wanted, now_ms_, until_ms, static_cast<long>(std::floor(now_ms_ / 1000)), event)) return true;
  if (wanted.Has(EventKind::kKey)) {
    if (TakeStuffed(event.key)) return true;
    if (!script_.empty() && !script_.front().key.empty()) {
      event.key = script_.front().key;
      script_.pop_front();
      // The key has left the script by now, so ScriptDone() is already true here for the last one.
      if (before_key) before_key(event.key);
      NoteTyped(event.key);
      return true;
    }
  }
  if (wanted.Has(EventKind::kSerial) && serial.DataWaiting()) {
    event.kind = EventKind::kSerial;
    return true;
  }
  for (LiveProgram& p : live_programs) {
    // If a program's end and its output are both pending, the end goes first and the output stays
    // for a later call.
    if (wanted.Has(EventKind::kProgramExit) && !p.end_reported && p.ends_at_ms >= 0 && now_ms_ >= p.ends_at_ms) {
      p.end_reported = true;
      event = {EventKind::kProgramExit, "", p.id};
      return true;
    }
    if (wanted.Has(EventKind::kProgramOutput) && p.output_unread) {
      p.output_unread = false;
      event = {EventKind::kProgramOutput, "", p.id};
      return true;
    }
  }
  if (wanted.Has(EventKind::kFolderChanged) && !changed_folders_.empty()) {
    event = {EventKind::kFolderChanged, "", changed_folders_.front()};
    changed_folders_.erase(changed_folders_.begin());
    return true;
  }
  return false;
}

void FakePlatform::Advance(EventKinds wanted, double until_ms) {
  double next = until_ms;
  double at = 0;
  int id = 0;
  if (wanted.Has(EventKind::kTimer) && NextTimer(at, id)) next = std::min(next, at);
  // At 2300 ms this gives 3000; exactly at 3000 it gives 4000, so the clock moves on.
  if (wanted.Has(EventKind::kSecond)) next = std::min(next, (std::floor(now_ms_ / 1000) + 1) * 1000);
  // Ends already reported are left out: they lie in the past and would hold the clock still for
  // good.
  if (wanted.Has(EventKind::kProgramExit))
    for (const LiveProgram& p : live_programs)
      if (!p.end_reported && p.ends_at_ms >= 0) next = std::min(next, p.ends_at_ms);
  // A step in front is a pause here, since ReadyEvent would have taken a key.
  const bool pausing = wanted.Has(EventKind::kKey) && !script_.empty();
  // The keys ran out: the scripted run ends here, whatever else would come.
  if (wanted.Has(EventKind::kKey) && script_.empty()) throw ScriptEnded{};
  if (pausing) next = std::min(next, now_ms_ + script_.front().pause_ms);
  if (next == kNoDeadline) throw ScriptEnded{};  // nothing can ever come
  // An overdue moment counts as no time passed. With a pause of 1500 begun at 200 and seconds
  // wanted, the clock first stops at 1000 with 700 left, then at 1700 with none.
  const double passed = std::max(0.0, next - now_ms_);
  now_ms_ = std::max(now_ms_, next);
  if (pausing) {
    Step& step = script_.front();
    step.pause_ms -= passed;
    // Late in a long run the clock's figure is so large that a remainder
    // this small no longer moves it: it would never pass.
    if (step.pause_ms <= 1e-9 || now_ms_ + step.pause_ms == now_ms_) script_.pop_front();
  }
}

Event FakePlatform::WaitEvent(EventKinds wanted, double until_ms) {
  if (on_pause && !wanted.Has(EventKind::kKey)) on_pause();
  Event event;
  while (!ReadyEvent(wanted, until_ms, event)) Advance(wanted, until_ms);
  return event;
}

int FakePlatform::WatchFolder(const std::string& path) {
  int id = static_cast<int>(watched_folders.size()) + 1;
  watched_folders.push_back({id, path});
  return id;
}

void FakePlatform::UnwatchFolder(int id) {
  std::erase_if(watched_folders, [id](const auto& w) { return w.first == id; });
  // Pending changes go too, or a later wait would report a watch that no longer exists.
  std::erase(changed_folders_, id);
}

// Elapsed time restarts at 0, so this belongs before programs are started: their end times are
// fixed on the old count.
void FakePlatform::SetNow(const DateTime& when) {
  base_ = when;
  now_ms_ = 0;
}

DateTime FakePlatform::Now() {
  std::tm tm{};
  tm.tm_year = base_.year - 1900;
  tm.tm_mon = base_.month - 1;
  tm.tm_mday = base_.day;
  tm.tm_hour = base_.hour;
  tm.tm_min = base_.minute;
  // May exceed 59: 90500 ms after 10:00:00 gives 90 seconds, which timegm turns into 10:01:30.
  tm.tm_sec = base_.second + static_cast<int>(now_ms_ / 1000);
  tm.tm_isdst = 0;
  timegm(&tm);  // normalises the fields; the virtual clock has no time zone
  return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

double FakePlatform::SecondsOfDay() {
  double base = base_.hour * 3600.0 + base_.minute * 60.0 + base_.second;
  // Wraps at midnight: 2.5 seconds after 23:59:59 is 1.5.
  return std::fmod(base + now_ms_ / 1000, 86400.0);
}

double FakePlatform::Random() {
  if (!random_values.empty()) {
    double v = random_values.front();
    random_values.pop_front();
    return v;
  }
  // A small fixed generator so runs repeat.
  seed_ = seed_ * 1103515245u + 12345u;
  // 24 bits divided by 2^24 stay below 1; seed 1 first gives about 0.257.
  return ((seed_ >> 8) & 0xFFFFFF) / 16777216.0;
}

bool FakePlatform::SaveFile(const std::string& dos_name, const std::string& bytes) {
  if (fail_saves) return false;
  return Platform::SaveFile(dos_name, bytes);
}

bool FakePlatform::ReplaceDamagedFile(const std::string& dos_name, const std::string& bytes, std::string& kept_as) {
  kept_as.clear();
  if (fail_saves) return false;
  return Platform::ReplaceDamagedFile(dos_name, bytes, kept_as);
}

std::unique_ptr<AppendFile> FakePlatform::OpenAppend(const std::string& dos_name) {
  if (fail_appends) return nullptr;
  return Platform::OpenAppend(dos_name);
}

RunResult FakePlatform::RunShell() {
  // Recorded before the hook, which thus finds its own run last in the list.
  runs.push_back({"shell", "", ""});
  if (while_running) while_running();
  return run_result;
}

RunResult FakePlatform::RunViewer(const std::string& path, const std::string& search) {
  runs.push_back({"viewer", path, search});
  if (while_running) while_running();
  return run_result;
}

void FakePlatform::ServeAwayEvents() {
  EventKinds kinds = away_kinds_;
  Event event;
  // The service is looked up again each turn, so the loop ends if it is withdrawn during a call.
  while (away_serve_ != nullptr && ReadyEvent(kinds, kNoDeadline, event)) {
    away_serve_(event);
    // Bytes the service left unread would make this event ready again at once and the loop
    // endless.
    if (event.kind == EventKind::kSerial && serial.DataWaiting()) kinds = kinds.Without(EventKind::kSerial);
  }
}

namespace {

// Works on its own copy of the script, so later changes to program affect later starts only. It
// refers to the platform until destroyed and must not outlive it.
class FakeStartedProgram final : public StartedProgram {
 public:
  FakeStartedProgram(FakePlatform& owner, size_t index, int id)
      : StartedProgram(id), owner_(owner), index_(index), start_ms_(owner.ElapsedMs()) {
    script_ = owner.program;
    owner_.live_programs.push_back(
        {id, script_.ends_after_ms >= 0 ? start_ms_ + script_.ends_after_ms : -1, !script_.output.empty()});
  }
  ~FakeStartedProgram() override {
    int code = 0;
    // Found by index because started may have grown and moved its entries since.
    auto& run = owner_.started[index_];
    run.running_at_let_go = !Ended(code);
    run.let_go = true;
    std::erase_if(owner_.live_programs, [this](const FakePlatform::LiveProgram& p) { return p.id == Id(); });
  }
  std::string ReadOutput() override { return std::exchange(script_.output, ""); }
  bool Ended(int& exit_code) override {
    // Set even while the program runs; it counts only when the result is true.
    exit_code = script_.exit_code;
    return script_.ends_after_ms >= 0 && owner_.ElapsedMs() >= start_ms_ + script_.ends_after_ms;
  }

 private:
  FakePlatform& owner_;
  size_t index_;
  double start_ms_;
  FakePlatform::ProgramScript script_;
};

}  // namespace

std::unique_ptr<StartedProgram> FakePlatform::StartProgram(const std::vector<std::string>& argv) {
  // A failed start is recorded as well, but uses up no id.
  started.push_back({argv, program.starts});
  if (!program.starts) return nullptr;
  return std::make_unique<FakeStartedProgram>(*this, started.size() - 1, ++last_program_id_);
}

bool FakePlatform::ProgramFound(const std::string& name) {
  // The list names the programs that are not found.
  return std::find(programs_missing.begin(), programs_missing.end(), name) == programs_missing.end();
}

bool FakePlatform::CheckSerialDevice(const std::string& device, long speed, std::string& report) {
  device_checks.push_back({device, speed});
  report += device + ": checked\n";
  return true;
}

std::string FakePlatform::RowText(int row) const {
  std::string out;
  for (int c = 0; c < kVideoCols; ++c) AppendUtf8(out, Cp437ToUnicode(video_[(row - 1) * kVideoCols + c].ch));
  return out;
}

std::string FakePlatform::ScreenText() const {
  std::string out;
  for (int r = 1; r <= kVisibleRows; ++r) out += RowText(r) + "\n";
  return out;
}

// Row and column count from 1, cells from 0: with 80 columns, row 2, column 3 is cell 82.
int FakePlatform::AttrAt(int row, int col) const { return video_[(row - 1) * kVideoCols + col - 1].attr; }
int FakePlatform::CharAt(int row, int col) const { return video_[(row - 1) * kVideoCols + col - 1].ch; }

std::string FakePlatform::AttrRow(int row) const {
  std::string out;
  char buf[4];
  for (int c = 1; c <= kVideoCols; ++c) {
    std::snprintf(buf, sizeof buf, "%02X", AttrAt(row, c));
    out += buf;
  }
  return out;
}

}  // namespace platform
