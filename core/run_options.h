// The run options: the DOS switches of the command line and what every
// text field accepts.
#pragma once

#include <string>

namespace core {

struct CommandLine {
  bool usage = false;  // no recognised switch: print the usage text
  int mono = -1;       // -1 as detected, else 0 colour / 1 monochrome
  bool no_modem = false;
  bool snow = false;
  int irq = 0;
  long speed = 300;
  bool speed_given = false;
};

// Reads the switches of the text after the program name: they are found
// anywhere in it, in either case, with or without blanks between them, and
// a later one overrides an earlier one.
CommandLine ParseCommandLine(const std::string& line);
extern const char* const kUsageText;

// Printable ASCII 32 to 126 without the double quotation mark: what every
// text field accepts.
const std::string& EditableChars();

}  // namespace core
