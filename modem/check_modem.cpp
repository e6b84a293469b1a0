// rlore --check-modem: the port or device to check, or the dial command.
#include "modem/modem.h"

#include <vector>

#include "core/settings.h"
#include "platform/command_words.h"
#include "platform/platform.h"

namespace modem {

namespace {

// "COM1" to "COM4", in any case: the port number; 0 for "COM" and
// another number; -1 for anything else (a device path).
int PortNumber(const std::string& target) {
  if (target.size() < 4) return -1;
  std::string head = target.substr(0, 3);
  for (char& c : head)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (head != "COM") return -1;
  std::string digits = target.substr(3);
  // Only digits may follow, so COM1A is taken as a device path.
  if (digits.find_first_not_of("0123456789") != std::string::npos) return -1;
  // The digits are compared as text, not converted: COM01 and COM12 both give 0, and a long run of
  // digits cannot overflow.
  return digits == "1" || digits == "2" || digits == "3" || digits == "4" ? digits[0] - '0' : 0;
}

// The command's program is found: a line for it, and false when it is not.
bool CheckCommand(const char* variable, const std::string& commandLine, std::string& report) {
  std::vector<std::string> words = platform::SplitCommand(commandLine);
  std::string name = std::string(variable) + ": ";
  if (words.empty()) {
    report += name + "names no command: give the program and its arguments, such as  xdg-open {tel}\n";
    return false;
  }
  if (platform::Current().ProgramFound(words[0])) {
    report += name + words[0] + " is found\n";
    return true;
  }
  report += name + words[0] + " is not found or not executable: install it, or correct " + variable + "\n";
  return false;
}

int CheckDialCommand(std::string& report) {
  platform::Platform& p = platform::Current();
  bool ok = CheckCommand("RINGLORE_DIALER", p.DialCommandText(), report);
  // The hang-up command is optional. CheckCommand stands before "&& ok" so that it still runs and
  // adds its line to the report when the dial command has already failed.
  if (!p.HangUpCommandText().empty()) ok = CheckCommand("RINGLORE_HANGUP", p.HangUpCommandText(), report) && ok;
  if (ok) report += "Dialing goes through RINGLORE_DIALER; no serial port is used.\n";
  return ok ? 0 : 1;
}

}  // namespace

int CheckModem(const std::string& target, std::string& report) {
  platform::Platform& p = platform::Current();
  core::SettingsRecord settings;
  core::ReadSettings(false, settings);
  // A named target skips this and gets the serial check even when a dial command is set; a command
  // line with no words counts as none.
  if (target.empty() && !platform::SplitCommand(p.DialCommandText()).empty()) return CheckDialCommand(report);
  int port = target.empty() ? settings.comPort : PortNumber(target);
  // A port of -1 passes only for a named target, where it marks a device path. COM7 gives 0 and is
  // refused here; a saved port of 5 is refused by the range test.
  if (port == 0 || (target.empty() && (port < 1 || port > 4))) {
    std::string name = target.empty() ? "COM" + std::to_string(port) + " (CONFDAT.DAT)" : target;
    report += name + ": the ports are COM1 to COM4; choose one in the setup menu, or name a device\n";
    return 1;
  }
  // Here port is 1 to 4, or -1 for a device path, which is used as typed but still checked at the
  // saved speed.
  std::string device = port > 0 ? p.SerialDevicePath(port) : target;
  report += "Checking " + (port > 0 ? "COM" + std::to_string(port) + ", " : std::string()) + device + ", at " +
            std::to_string(settings.modemSpeed) + " bits per second:\n";
  return p.CheckSerialDevice(device, settings.modemSpeed, report) ? 0 : 1;
}

}  // namespace modem
