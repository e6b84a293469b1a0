// The printer on Linux. RINGLORE_PRINTER names where printing goes:
//   - a path (a printer device such as /dev/usb/lp0, or any file), written
//     line by line as the program sends them; a write that fails, or that
//     the device does not take within a few seconds, is the printer error;
//   - "|" and a command ("|lp", "|lpr -P office"), split into words and
//     started directly, which gets the whole job on its input at the end;
//     a command that cannot be started, exits with an error or does not end
//     within a few seconds has refused the job, which is kept so that it
//     can be sent again.
// Without the variable the job goes to the spooler command lp or lpr when
// one is on PATH, else to the parallel port's device /dev/lp0.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/platform.h"

namespace platform {

// Where printing goes: the variable's value when it is set and not empty,
// else "|lp" or "|lpr" when that program is on path, else "/dev/lp0".
std::string PrinterTarget(const char* variable, const char* path);

class LinuxPrinter final : public Printer {
 public:
  // Takes its target from the environment at every job.
  LinuxPrinter() = default;
  // A fixed target and give-up time (tests).
  LinuxPrinter(std::string target, int give_up_ms) : fixed_target_(std::move(target)), give_up_ms_(give_up_ms) {}
  ~LinuxPrinter() override { Abort(); }
  LinuxPrinter(const LinuxPrinter&) = delete;
  LinuxPrinter& operator=(const LinuxPrinter&) = delete;

  // Runs before the printer may keep the program waiting: at the start of
  // a job, before a command runs, before a write waits for the device.
  void SetBeforeWait(std::function<void()> before_wait) { before_wait_ = std::move(before_wait); }
  // Runs at each second of the clock while the program waits for a print
  // command's end, so that the clock goes on meanwhile.
  void SetEachSecond(std::function<void()> each_second) { each_second_ = std::move(each_second); }

  bool Begin() override;
  bool Write(const std::string& bytes) override;
  bool End() override;
  void Abort() override;

 private:
  bool OpenDevice();
  void CloseDevice();
  bool WriteDevice(const std::string& bytes);
  bool RunCommand();

  std::string fixed_target_;
  int give_up_ms_ = 5000;
  std::string target_;  // of the job in progress
  bool to_command_ = false;
  bool create_ = false;  // a file named by the user may be created
  int fd_ = -1;
  std::string job_;  // what a command gets
  std::function<void()> before_wait_;
  std::function<void()> each_second_;
};

}  // namespace platform
