// The command line's DOS switches and the text fields' character set.
#include <cmath>
#include <string>

#include "core/run_options.h"

#include "core/number_text.h"

namespace core {

// ParseCommandLine tries the capitalised line at each position, so switches need no blanks between
// them and the last of a kind wins. A line that is not blank but holds no known switch sets usage.
const char* const kUsageText =
    "Type RLORE /C for color, RLORE /M for monochrome, or RLORE /N for no modem.\r\n"
    "Type RLORE /S to disable snow on CGA's, RLORE /Ix (x is an IRQ# to force.)\r\n"
    "Set modem speed with /300, /1200, /2400, /9600.  Default is /300 for 300BPS.\r\n";

CommandLine ParseCommandLine(const std::string& raw) {
  CommandLine cl;
  size_t start = raw.find_first_not_of(' ');
  std::string line = start == std::string::npos ? "" : raw.substr(start);
  // The length 2 keeps the NUL in the set; without it the literal would end at the CR.
  size_t end = line.find_first_of(std::string("\r\0", 2));
  if (end != std::string::npos) line.resize(end);
  if (line.empty()) return cl;
  for (auto& c : line)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);

  bool any_switch = false;
  for (size_t i = 0; i < line.size(); ++i) {
    std::string two = line.substr(i, 2);
    if (two == "/C") cl.mono = 0, any_switch = true;
    if (two == "/M") cl.mono = 1, any_switch = true;
    if (two == "/N") cl.no_modem = true, any_switch = true;
    if (two == "/S") cl.snow = true, any_switch = true;
    if (two == "/I") {
      // At most two characters are read: "/I10" gives 10, "/I5 /C" reads "5 " as 5, and no digits
      // give 0.
      cl.irq = static_cast<int>(std::nearbyint(LeadingNumber(line.substr(i + 2, 2))));
      any_switch = true;
    }
    std::string five = line.substr(i, 5);
    long speed = 0;
    // This switch is one character shorter than the others: in "/300 /C" five holds a trailing
    // blank, so only its first four are compared.
    if (five.substr(0, 4) == "/300") speed = 300;
    if (five == "/1200") speed = 1200;
    if (five == "/2400") speed = 2400;
    if (five == "/9600") speed = 9600;
    if (speed != 0) {
      cl.speed = speed;
      cl.speed_given = true;
    }
  }
  cl.usage = !any_switch && !cl.speed_given;
  return cl;
}

const std::string& EditableChars() {
  static const std::string chars = [] {
    std::string s;
    for (int c = 32; c <= 126; ++c)
      if (c != '"') s += static_cast<char>(c);
    return s;
  }();
  return chars;
}

}  // namespace core
