// The real platform: a Linux terminal through its terminfo entry, the keyboard read
// from the terminal and decoded, the system clock, the serial device, the
// printer, and the user's shell and viewer, all waited on in one wait.
#pragma once

#include <signal.h>

#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "platform/key_decoder.h"
#include "platform/linux/printer.h"
#include "platform/linux/serial.h"
#include "platform/linux/started_programs.h"
#include "platform/linux/terminal.h"
#include "platform/platform.h"

namespace platform {

// While it lives, the suspend signal stops the process as it does by
// default (a foreground child has the terminal, or the program stops
// itself); the handling before is put back after.
class JobStopsByDefault {
 public:
  JobStopsByDefault();
  ~JobStopsByDefault();
  JobStopsByDefault(const JobStopsByDefault&) = delete;
  JobStopsByDefault& operator=(const JobStopsByDefault&) = delete;

 private:
  struct sigaction saved_ {};
};

class LinuxPlatform : public Platform {
 public:
  LinuxPlatform();
  ~LinuxPlatform() override;

  // Takes the terminal; empty on success, else a one-line reason.
  std::string Open();

  VideoMemory& Video() override { return video_; }
  void SetCursor(const CursorShape& cursor) override { cursor_ = cursor; }
  bool ColorDisplay() const override { return terminal_.HasColors(); }
  void Flush() override;
  void Bell() override;
  void PlainScreen(const std::string& text) override;
  void Shutdown() override;

  bool SaveFile(const std::string& dos_name, const std::string& bytes) override;

  Event WaitEvent(EventKinds wanted, double until_ms = kNoDeadline) override;
  double MonotonicMs() override;
  int WatchFolder(const std::string& path) override;
  void UnwatchFolder(int id) override;
  DateTime Now() override;
  double SecondsOfDay() override;
  double Random() override;
  void Randomize(uint32_t seed) override { random_.seed(seed); }

  SerialPort& Serial() override { return serial_; }
  Printer& LinePrinter() override { return printer_; }
  RunResult RunShell() override;
  RunResult RunViewer(const std::string& path, const std::string& search) override;
  bool ViewerFound() override;

  std::string DialCommandText() override;
  std::string HangUpCommandText() override;
  std::string CallerIdCommandText() override;
  std::string OnCallCommandText() override;
  std::unique_ptr<StartedProgram> StartProgram(const std::vector<std::string>& argv) override {
    return started_.Start(argv);
  }
  bool ProgramFound(const std::string& program) override;
  std::string SerialDevicePath(int port) override { return LinuxSerial::DevicePath(port); }
  bool CheckSerialDevice(const std::string& device, long speed, std::string& report) override;

  // Runs a program with the terminal handed over to it, and takes the
  // terminal back afterwards. argv[0] is looked up on PATH.
  RunResult RunChild(const std::vector<std::string>& argv);

 protected:
  void DiscardTypedAhead() override;

 private:
  // An event of a wanted kind that is ready now; false when none.
  bool ReadyEvent(EventKinds wanted, double until_ms, Event& event);
  // One block on every descriptor the wanted kinds need, the signals and
  // the let-go programs' pipes, until one is ready or the next deadline.
  void Block(EventKinds wanted, double until_ms);
  // The earliest moment a wanted kind becomes ready by time alone.
  double NextDeadline(EventKinds wanted, double until_ms) const;
  void ReadTerminal();
  void ReadFolderChanges();
  void HandleSignals();
  // A stop sent from outside: the terminal given back, then the stop.
  void StopAsAsked();
  // While a child started by RunChild runs: the away service's events.
  void ServeWhileChildRuns(pid_t pid, int& status);
  // The signals' pipe: the signals read from it but a child's end, and
  // putting them back.
  static int SignalPipe();
  static std::string TakeSignalsExceptChildren();
  static void PutBackSignals(const std::string& signals);

  Terminal terminal_;
  KeyDecoder decoder_;
  VideoMemory video_{};
  CursorShape cursor_{};
  LinuxSerial serial_;
  LinuxPrinter printer_;
  StartedPrograms started_;
  std::mt19937 random_{1};
  double escape_deadline_ = kNoDeadline;
  int inotify_fd_ = -1;
  std::vector<int> changed_folders_;
  bool open_ = false;
};

// True when standard output is a terminal (the usage text then clears the
// screen first, as the DOS program's CLS did).
bool StandardOutputIsTerminal();

}  // namespace platform
