// The terminal's strings, read from its loaded terminfo entry: those of the
// cell writer, with the check whether its colour and attribute strings are
// the ECMA-48 ones the writer can combine, and those that take the
// terminal and give it back.
#pragma once

#include <string>

#include "platform/linux/cell_writer.h"

namespace platform {

// utf8: glyphs as UTF-8; else the box lines from the terminal's alternate
// character set (its acsc), the rest in the locale's character set where it
// has them and in ASCII where it does not.
TerminalStrings TerminfoStrings(bool utf8);

// What takes the screen and gives it back.
struct ScreenModes {
  std::string enter_ca, leave_ca;     // the alternate screen (smcup, rmcup)
  std::string keypad_on, keypad_off;  // keypad transmit mode (smkx, rmkx)
  std::string enable_acs;             // makes the alternate set usable (enacs)
  std::string clear;                  // clears the screen, cursor home
  std::string show_cursor;            // cnorm
  std::string bell;                   // bel, else the visible bell
  int lines = -1, cols = -1;          // the entry's size, -1 when absent
};
ScreenModes TerminfoModes();

// Why the terminal cannot show the screen ("cannot position the cursor"),
// "" when it can.
std::string MissingCapability();

}  // namespace platform
