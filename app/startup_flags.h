// Start-up state fixed for the whole run by the command line.
#pragma once

#include <string>

namespace app {

extern int MonoDisplay;  // 1: monochrome display
extern int NoModem;      // 1: no modem is used (/N)
extern int SnowCheck;    // /S, kept though a terminal has no snow
extern int ForcedIrq;    // /Ix, kept though Linux picks the interrupt
// modemSpeed as the switches set it (300 without one), and whether a speed
// switch was given: the settings file's speed counts only without one.
extern long SwitchedSpeed;
extern int SpeedSwitchGiven;

// Printable ASCII 32 to 126 without the double quotation mark: what every
// text field accepts.
const std::string& EditableChars();

}  // namespace app
