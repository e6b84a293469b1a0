// The platform of the tests: keys from a script, a virtual clock that
// sleeps advance at once, video memory readable as text and attributes,
// real files in whatever directory the test made current, and a recording
// serial port, printer and program runner.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace platform {

// Thrown by a wait for keys when the script has no keys left (or by a wait
// for nothing that could ever come): a scripted run ends there. Not an
// std::exception, like the program's own control-flow types.
struct ScriptEnded {};

class FakeSerial final : public SerialPort {
 public:
  SerialError Open(int port, int irq, long speed) override;
  void Close() override;
  bool IsOpen() const override { return open_; }
  void ClearInput() override { incoming.clear(); }
  SerialError Send(const std::string& bytes) override;
  bool DataWaiting() override { return open_ && !incoming.empty(); }
  int ReadByte() override;
  SerialError SetDTR(bool on) override;

  // What the test sees and sets.
  std::string sent;  // every byte sent, across opens
  std::deque<unsigned char> incoming;
  // Called with each text sent; may append to incoming (a scripted modem).
  std::function<void(const std::string&)> on_send;
  SerialError open_error = SerialError::kNone;
  SerialError send_error = SerialError::kNone;
  bool dtr = false;
  int opens = 0, closes = 0;
  int last_port = 0, last_irq = 0;
  long last_speed = 0;
  // Virtual times (ms) at which each Send happened.
  std::vector<double> send_times;
  // Every SetDTR while open: the virtual time and the new state.
  struct DtrChange {
    double at_ms;
    bool on;
    bool operator==(const DtrChange&) const = default;
  };
  std::vector<DtrChange> dtr_changes;
  std::function<double()> clock;

 private:
  bool open_ = false;
};

class FakePrinter final : public Printer {
 public:
  bool Begin() override;
  bool Write(const std::string& bytes) override;
  bool End() override;
  void Abort() override { job_.clear(); }

  std::string printed;     // bytes of every finished job
  int fail_writes = 0;     // this many further writes fail
  int fail_on_write = -1;  // the n-th write (1-based, counting all) fails once
  int writes = 0;
  int jobs = 0;

 private:
  std::string job_;
};

class FakePlatform final : public Platform {
 public:
  FakePlatform();

  // --- Script -------------------------------------------------------
  // Keys are read in order; Pause() makes the next key come only after
  // that much virtual time has passed while the program waited for keys.
  FakePlatform& Keys(const std::string& chars);  // each byte one key
  FakePlatform& Key(const std::string& key_text);
  FakePlatform& Ext(int scan);
  FakePlatform& Pause(double seconds);
  bool ScriptDone() const { return script_.empty(); }
  // Called before each key is delivered (checks after every key).
  std::function<void(const std::string&)> before_key;
  // Called at every wait that takes no keys (a pause: a held message, a
  // modem's command wait), to see what shows meanwhile.
  std::function<void()> on_pause;

  // --- Screen -------------------------------------------------------
  // Row r (1-based) of video memory as UTF-8 text, 80 cells.
  std::string RowText(int row) const;
  // The 25 visible rows, one per line.
  std::string ScreenText() const;
  int AttrAt(int row, int col) const;  // 1-based
  int CharAt(int row, int col) const;
  // Row r's attributes as two hex digits a cell, 80 cells with nothing
  // between them: "1F1F1F...".
  std::string AttrRow(int row) const;
  const CursorShape& Cursor() const { return cursor_; }

  // --- Clock --------------------------------------------------------
  void SetNow(const DateTime& when);
  double ElapsedMs() const { return now_ms_; }
  // Moves the virtual clock on (a wait without events).
  void SleepMs(double ms) { now_ms_ += ms; }
  // The next key, as a wait for keys alone gets it.
  std::string TakeKey() { return WaitEvent({EventKind::kKey}).key; }

  // --- Watched folders ------------------------------------------------
  // The folders watched, by id; a change is made with ChangeFolder.
  std::vector<std::pair<int, std::string>> watched_folders;
  void ChangeFolder(int id) { changed_folders_.push_back(id); }

  // --- Recorded programs -------------------------------------------
  struct Run {
    std::string what;  // "shell" or "viewer"
    std::string path, search;
  };
  std::vector<Run> runs;
  RunResult run_result{true, 0};
  // Runs while the shell or the viewer has the terminal; it may bring
  // bytes on the line and call ServeAwayEvents, as the real wait does.
  std::function<void()> while_running;
  // Hands what is ready of the away service's kinds to it.
  void ServeAwayEvents();
  std::string plain_text;  // what was written to the plain screen
  int flushes = 0;

  // --- Started programs (the dial and hang-up commands) -------------
  std::string dial_command, hangup_command;        // RINGLORE_DIALER, RINGLORE_HANGUP
  std::string caller_id_command, on_call_command;  // RINGLORE_CALLERID, RINGLORE_ONCALL
  // How the programs started from now on behave: whether they start, what
  // they write at once, and when (virtual ms after the start, -1 never)
  // they end with the exit code.
  struct ProgramScript {
    bool starts = true;
    std::string output;
    double ends_after_ms = -1;
    int exit_code = 0;
  };
  ProgramScript program;
  struct StartedRun {
    std::vector<std::string> argv;
    bool started = false;
    bool let_go = false;  // its object was dropped
    bool running_at_let_go = false;
  };
  std::vector<StartedRun> started;
  // Programs found by ProgramFound; every one when empty.
  std::vector<std::string> programs_missing;
  // Devices checked by CheckSerialDevice, with the speed.
  std::vector<std::pair<std::string, long>> device_checks;

  // --- Files ----------------------------------------------------------
  bool fail_saves = false;
  bool fail_appends = false;

  // Platform.
  VideoMemory& Video() override { return video_; }
  void SetCursor(const CursorShape& cursor) override { cursor_ = cursor; }
  bool ColorDisplay() const override { return color_; }
  void SetColorDisplay(bool on) { color_ = on; }
  void Flush() override { ++flushes; }
  void PlainScreen(const std::string& text) override { plain_text += text; }
  void Shutdown() override { shut_down = true; }
  bool shut_down = false;
  Event WaitEvent(EventKinds wanted, double until_ms = kNoDeadline) override;
  double MonotonicMs() override { return now_ms_; }
  int WatchFolder(const std::string& path) override;
  void UnwatchFolder(int id) override;
  DateTime Now() override;
  double SecondsOfDay() override;
  double Random() override;
  void Randomize(uint32_t seed) override { seed_ = seed; }
  bool SaveFile(const std::string& dos_name, const std::string& bytes) override;
  bool ReplaceDamagedFile(const std::string& dos_name, const std::string& bytes, std::string& kept_as) override;
  std::unique_ptr<AppendFile> OpenAppend(const std::string& dos_name) override;
  SerialPort& Serial() override { return serial; }
  Printer& LinePrinter() override { return printer; }
  RunResult RunShell() override;
  RunResult RunViewer(const std::string& path, const std::string& search) override;
  bool ViewerFound() override { return viewer_found; }
  bool viewer_found = true;
  std::string DialCommandText() override { return dial_command; }
  std::string HangUpCommandText() override { return hangup_command; }
  std::string CallerIdCommandText() override { return caller_id_command; }
  std::string OnCallCommandText() override { return on_call_command; }
  std::unique_ptr<StartedProgram> StartProgram(const std::vector<std::string>& argv) override;
  bool ProgramFound(const std::string& program) override;
  std::string SerialDevicePath(int port) override { return "/dev/ttyS" + std::to_string(port - 1); }
  bool CheckSerialDevice(const std::string& device, long speed, std::string& report) override;

  FakeSerial serial;
  FakePrinter printer;
  // Random() returns these in turn while any are left.
  std::deque<double> random_values;

  // The started programs still held, as the wait sees them.
  struct LiveProgram {
    int id;
    double ends_at_ms;  // -1: never
    bool output_unread;
    bool end_reported = false;
  };
  std::vector<LiveProgram> live_programs;

 private:
  struct Step {
    std::string key;  // empty: a pause
    double pause_ms = 0;
  };
  bool ReadyEvent(EventKinds wanted, double until_ms, Event& event);
  // Moves the clock to the next moment something wanted happens.
  void Advance(EventKinds wanted, double until_ms);
  std::deque<Step> script_;
  VideoMemory video_{};
  CursorShape cursor_{};
  bool color_ = true;
  DateTime base_{2026, 12, 22, 10, 0, 0};
  double now_ms_ = 0;
  uint32_t seed_ = 1;
  std::vector<int> changed_folders_;
  int last_program_id_ = 0;
};

}  // namespace platform
