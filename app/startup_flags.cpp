/*
 * Defines the start-up switch values with their defaults and builds the text fields' character
 * set.
 */
#include "app/startup_flags.h"

namespace app {

int MonoDisplay = 0;
int NoModem = 0;
int SnowCheck = 0;
int ForcedIrq = 0;
long SwitchedSpeed = 300;
int SpeedSwitchGiven = 0;

const std::string& EditableChars() {
  // Built once, on the first call: 95 codes less the quotation mark leave 94.
  static const std::string chars = [] {
    std::string s;
    for (int c = 32; c <= 126; ++c)
      if (c != '"') s += static_cast<char>(c);
    return s;
  }();
  return chars;
}

}  // namespace app
