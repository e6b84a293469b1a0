// The machine under Ringlore: everything the DOS program took from the PC
// (text video memory, the keyboard, the clock, files, the serial port, the
// printer, other programs) behind one interface. The Linux side lives in
// platform/linux, a scripted one for tests in platform/fake. Code above this
// folder reaches the machine only through Current().
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/events.h"

namespace platform {

// One text-mode cell: a code page 437 character and a PC text attribute.
struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  bool operator==(const Cell&) const = default;
};

inline constexpr int kVideoRows = 50;
inline constexpr int kVideoCols = 80;
inline constexpr int kVisibleRows = 25;
using VideoMemory = std::array<Cell, kVideoRows * kVideoCols>;

// Hardware cursor as the window library leaves it (0-based screen cell).
struct CursorShape {
  bool visible = false;
  int row = 0;
  int col = 0;
  int lines = 0;  // scan lines of the cell the cursor covers, from the bottom
};

// Local calendar date and time of day.
struct DateTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
};

// Result of reading a whole file. kNoPermission: this user may not read it.
enum class ReadResult { kOk, kMissing, kNoPermission, kError };
inline constexpr size_t kWholeFile = static_cast<size_t>(-1);

// A file kept open for appending (the call log).
class AppendFile {
 public:
  virtual ~AppendFile() = default;
  virtual bool Write(const std::string& bytes) = 0;
  virtual bool Close() = 0;
};

// Why a serial operation failed; every kind leads to the same message on
// screen, the kind only helps tests and diagnostics.
enum class SerialError {
  kNone,
  kNoDevice,      // no such device, or no hardware behind it
  kNoPermission,  // the user may not open it (not in the dialout group)
  kBusy,          // another program holds it
  kNotSerial,     // not a terminal device
  kTimeout,       // a write did not finish within a few seconds
  kGone,          // the device went away (unplugged, far end hung up)
  kBadPort,       // a port number outside 1 to 4
  kBadSpeed,      // a speed the device cannot be set to
};

// The serial device of one modem conversation.
class SerialPort {
 public:
  virtual ~SerialPort() = default;
  // Opens COM1..COM4 at the speed, 8N1, no flow control, DTR and RTS up.
  virtual SerialError Open(int port, int irq, long speed) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  virtual void ClearInput() = 0;
  virtual SerialError Send(const std::string& bytes) = 0;
  virtual bool DataWaiting() = 0;
  virtual int ReadByte() = 0;  // 0 when nothing is buffered
  virtual SerialError SetDTR(bool on) = 0;
};

// The printer: a listing goes out as one job of lines.
class Printer {
 public:
  virtual ~Printer() = default;
  virtual bool Begin() = 0;                          // starts a job
  virtual bool Write(const std::string& bytes) = 0;  // false: printer not ready
  virtual bool End() = 0;                            // false: job refused
  virtual void Abort() = 0;                          // drops a job after a failure
};

// Outcome of running another program.
struct RunResult {
  bool started = false;  // false: the program could not be found or run
  int exit_code = -1;    // exit status, or -1 when killed by a signal
};

// A program started beside Ringlore (the dial and hang-up commands): its
// input is /dev/null, its standard output and error come back here, and
// nothing waits for it. Dropping the object leaves a program that still
// runs to go on (it may be a softphone holding the call): its further
// output is thrown away and it is reaped when it ends.
class StartedProgram {
 public:
  virtual ~StartedProgram() = default;
  // Names the program in its kProgramOutput and kProgramExit events.
  int Id() const { return id_; }
  // What it wrote since the last call; "" when nothing came. Never waits.
  virtual std::string ReadOutput() = 0;
  // True once it ended, with its exit code (-1 when a signal ended it).
  virtual bool Ended(int& exit_code) = 0;

 protected:
  explicit StartedProgram(int id) : id_(id) {}

 private:
  int id_;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // --- Text video -------------------------------------------------------
  // The 50 x 80 video memory; rows 1 to 25 are what the display shows.
  virtual VideoMemory& Video() = 0;
  virtual void SetCursor(const CursorShape& cursor) = 0;
  virtual int CellHeight() const { return 16; }
  // True when the display can show colours (adapter detection).
  virtual bool ColorDisplay() const = 0;
  // Sends pending video memory changes to the display.
  virtual void Flush() = 0;
  virtual void Bell() {}
  // Leaves the full-screen display for the plain text screen (usage text,
  // shell, exit), clears it and writes text there; the next Flush() takes
  // the full screen back.
  virtual void PlainScreen(const std::string& text) = 0;
  // Restores the terminal for good at the end of the run.
  virtual void Shutdown() = 0;

  // --- The event wait -----------------------------------------------------
  // Blocks until an event of a wanted kind, or until until_ms (on
  // MonotonicMs()), which gives Event{kTimer, id 0}. Events of kinds not
  // wanted stay pending for a later wait that wants them: keys stay typed
  // ahead, serial bytes in the line's buffer, a due timer due, a folder's
  // change noted. The display is sent what changed before the wait blocks.
  virtual Event WaitEvent(EventKinds wanted, double until_ms = kNoDeadline) = 0;
  // Milliseconds on a clock that never jumps: the deadlines and timers.
  virtual double MonotonicMs() = 0;
  // A timer that makes one kTimer event with its id (> 0) at at_ms.
  int SetTimer(double at_ms);
  void CancelTimer(int id);
  // Runs at every second of the clock that begins while the platform waits
  // inside a call of its own (the end of a print command): the window
  // layer's clock, which then goes on there too.
  void SetSecondHandler(std::function<void()> handler) { second_handler_ = std::move(handler); }
  // Watches a folder for files written, moved in or out, made or removed;
  // the watch's id (> 0), or -1 when the folder cannot be watched.
  virtual int WatchFolder(const std::string& /*path*/) { return -1; }
  virtual void UnwatchFolder(int /*id*/) {}
  // While another program has the terminal (RunShell, RunViewer), events
  // of these kinds (the serial line's bytes, timers) are handed to serve as
  // they come; no key is read and nothing is drawn meanwhile. An empty set
  // ends it.
  void ServeWhileAway(EventKinds kinds, std::function<void(const Event&)> serve) {
    away_kinds_ = kinds;
    away_serve_ = std::move(serve);
  }

  // --- Keyboard ---------------------------------------------------------
  // Replaces waiting keys with these (at most 15 are kept).
  void StuffKeys(const std::vector<std::string>& keys);
  bool InsertMode() const { return insert_mode_; }
  void SetInsertMode(bool on) { insert_mode_ = on; }

  // --- Time -------------------------------------------------------------
  // The local date and time, read from the clock the second's event is
  // timed by, so that the second it shows has begun.
  virtual DateTime Now() = 0;
  // Seconds since local midnight with the fraction, like the PC's tick
  // count: the dialer times its hang-up wait with it. The default has whole
  // seconds only.
  virtual double SecondsOfDay();
  // Fraction in [0, 1).
  virtual double Random() = 0;
  virtual void Randomize(uint32_t seed) = 0;

  // --- Files (in the current directory, DOS names found case-blind) -----
  // Reads a regular file (or what a link to one points to), at most limit
  // bytes of it. A FIFO, a device or a link to nothing is kError.
  virtual ReadResult ReadFile(const std::string& dos_name, std::string& bytes, size_t limit = kWholeFile);
  // Replaces the file whole or leaves the old one untouched. The file keeps
  // its mode and, where permitted, its owner; through a symbolic link the
  // link's target is replaced. A file with several hard links is refused.
  virtual bool SaveFile(const std::string& dos_name, const std::string& bytes);
  // True when the file has other hard links (SaveFile refuses it).
  virtual bool HardLinked(const std::string& dos_name);
  // Replaces a file that could not be read whole, keeping it: the old one
  // (a damaged file, a link to nothing, a FIFO) gets the first of NAME.BAK,
  // NAME.B01 to NAME.B99 that is free (in kept_as, "" when there was none)
  // as the new file takes its name. The name itself is replaced, never
  // what a link there points to. The old file keeps its name until the new
  // one is complete; false leaves everything as it was. Nothing is ever
  // overwritten.
  virtual bool ReplaceDamagedFile(const std::string& dos_name, const std::string& bytes, std::string& kept_as);
  virtual bool FileExists(const std::string& dos_name);
  virtual std::unique_ptr<AppendFile> OpenAppend(const std::string& dos_name);
  // Finds the data file shipped with the program (README.DOC): the current
  // directory first, then the program's data directory. "" when not found.
  virtual std::string FindDataFile(const std::string& dos_name);

  // --- Devices and programs ---------------------------------------------
  virtual SerialPort& Serial() = 0;
  virtual Printer& LinePrinter() = 0;
  // Runs the user's interactive shell in the current directory.
  virtual RunResult RunShell() = 0;
  // Runs the text viewer on a file, opening at the search text when given.
  virtual RunResult RunViewer(const std::string& path, const std::string& search) = 0;
  // True when the viewer program can be found.
  virtual bool ViewerFound() { return true; }

  // --- Dialing without a modem --------------------------------------------
  // The user's dial and hang-up commands (RINGLORE_DIALER, RINGLORE_HANGUP)
  // as written; "" when not set.
  virtual std::string DialCommandText() { return ""; }
  virtual std::string HangUpCommandText() { return ""; }
  // Caller ID: the modem command that turns it on (RINGLORE_CALLERID) and
  // the command run for every incoming call (RINGLORE_ONCALL); "" when not
  // set.
  virtual std::string CallerIdCommandText() { return ""; }
  virtual std::string OnCallCommandText() { return ""; }
  // Starts argv[0] (looked up on PATH) directly, never through a shell;
  // nullptr when it cannot be started (not found, not executable).
  virtual std::unique_ptr<StartedProgram> StartProgram(const std::vector<std::string>& argv);
  // True when a command's program can be found.
  virtual bool ProgramFound(const std::string& /*program*/) { return false; }

  // --- The modem check (rlore --check-modem) -------------------------------
  // The device COM1 to COM4 stands for ("" outside 1 to 4).
  virtual std::string SerialDevicePath(int /*port*/) { return ""; }
  // Checks the serial device step by step, from its existence to the
  // modem's answer, at the speed; adds one line a step to report, each
  // naming the device, with what was found and, on a failure, what to do.
  // True only when the modem answered "AT" with "OK" and, when
  // RINGLORE_CALLERID names a command, that command with "OK" too.
  virtual bool CheckSerialDevice(const std::string& device, long speed, std::string& report);

 protected:
  // Keys put back by StuffKeys, read before the terminal's.
  std::vector<std::string> stuffed_;
  virtual void DiscardTypedAhead() {}
  bool TakeStuffed(std::string& key);
  // Every key typed passes here: Ins toggles the insert flag before any
  // reader sees it, as the PC's keyboard handler does.
  void NoteTyped(const std::string& key);
  // The earliest timer, false when none is set.
  bool NextTimer(double& at_ms, int& id) const;
  // The event that time alone makes ready at now_ms (a due timer, the
  // wait's deadline, a second begun since the last one: second is the
  // clock's second now); false when none.
  bool TimeEvent(EventKinds wanted, double now_ms, double until_ms, long second, Event& event);
  // For the platform's own waits: runs the second handler when a second
  // began since the last one reported.
  void ServeSecondWithin(long second);
  EventKinds away_kinds_;
  std::function<void(const Event&)> away_serve_;

 private:
  bool insert_mode_ = false;
  std::map<int, double> timers_;  // id: when
  int last_timer_id_ = 0;
  long last_second_ = -1;  // the clock's second last reported
  std::function<void()> second_handler_;
};

// Thrown by WaitEvent() when the program must end as on Escape: SIGTERM,
// SIGHUP, or the terminal went away. Not an std::exception on purpose.
struct Terminated {
  int signal = 0;  // 0: the terminal closed
};

// The name in the current directory of the file with this DOS name: the
// existing one matched case-blind, else the capitalised name.
std::string ResolveDosName(const std::string& dos_name);

// --- Files without a Platform --------------------------------------------
// The command-line operations (import and export of contacts) run without
// the terminal and reach files through these. Platform::ReadFile and
// SaveFile are ReadDosFile and SaveDosFile.
ReadResult ReadDosFile(const std::string& dos_name, std::string& bytes, size_t limit = kWholeFile);
// A failed save gives its reason in why when given ("no room left on the
// device", "it has other hard links ...").
bool SaveDosFile(const std::string& dos_name, const std::string& bytes, std::string* why = nullptr);
// True when SaveDosFile would be let replace (or create) the file: it is
// not hard-linked, this user may write it and its folder.
bool DosFileSavable(const std::string& dos_name);
// A path as the user wrote it (no DOS name rules). A regular file, a FIFO
// or pipe, or a character device is read to its end, at most
// kMaxPathFileBytes of it (kError beyond); a directory or a block device
// is kError. The save is
// SaveFile's: whole or not at all, mode, owner and link kept.
inline constexpr size_t kMaxPathFileBytes = size_t{256} << 20;
ReadResult ReadPathFile(const std::string& path, std::string& bytes);
// Why ReadPathFile refused the path: "it is a directory", "too large (over
// 256 MB)", "permission denied".
std::string WhyUnreadable(const std::string& path);
bool SavePathFile(const std::string& path, const std::string& bytes, std::string* why = nullptr);
// Writes what an export makes to the path the user named. A regular file
// (or a link to one) is replaced whole, as SavePathFile does. A path that
// names a descriptor already open (/dev/stdout, /dev/stderr, /dev/fd/N,
// /proc/self/fd/N, also through links) is written through it, so that an
// appending redirection keeps what it holds; to_standard_output tells that
// it was descriptor 1. A FIFO or a character device is opened and written
// into. A directory or a block device is refused. False with why set when
// it failed.
bool WriteOutputFile(const std::string& path, const std::string& bytes, std::string& why, bool& to_standard_output);
// Removes the new files that saves of the file left behind when they were
// killed part-way, beside it and beside the file a link leads to. Only the
// run that holds the directory's lock may call it: another run's save could
// be under way otherwise.
void RemoveSaveLeftovers(const std::string& dos_name);
// Standard input to its end (the same limit), and standard output.
bool ReadStandardInput(std::string& bytes);
bool WriteStandardOutput(const std::string& bytes, std::string* why = nullptr);

// The platform the program runs on; set once by main() or by a test.
Platform& Current();
void SetCurrent(Platform* platform);

// Key texts.
std::string Ext(int scan);  // code 0 followed by the scan code
inline constexpr int kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65, kF8 = 66, kF9 = 67,
                     kF10 = 68, kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79, kDown = 80,
                     kPgDn = 81, kIns = 82, kDel = 83;

}  // namespace platform
