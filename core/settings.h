// The program's settings: the eight screen colours and every modem and
// dialing option, read once at start-up from CONFDAT.DAT and written back by
// the setup menu's Save. The file's bytes are the DOS program's: 18 lines,
// each ended by CR LF.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace core {

// The seventeen values, with their built-in defaults. All are 16-bit
// values in the file except the two texts and the 32-bit speed.
struct SettingsRecord {
  int linesColor = 14;
  int screenBackColor = 0;
  int titleTextColor = 15;
  int titleBackColor = 1;
  int normalTextColor = 15;
  int normalBackColor = 0;
  int highlightTextColor = 11;
  int highlightBackColor = 0;
  int comPort = 2;
  int logCalls = 1;    // 1 yes, anything else no
  int dialMethod = 1;  // 1 tone, anything else pulse
  int hangupWait = 10;
  std::string dialPrefix;
  std::string modemSetup;
  int commandDelay = 10;
  int speakerVolume = 3;
  long modemSpeed = 300;

  bool operator==(const SettingsRecord&) const = default;
};

// The names the setup menu shows for colour numbers 0 to 15, ten
// characters each.
extern const std::array<std::string, 16> ColorNames;

// Reads CONFDAT.DAT into State.Settings (core/state.h) and sets
// State.StartupModemFlag. speedSwitch: the command line gave a
// speed, which then wins over the file's. A missing or damaged file gives
// the defaults silently, modemSpeed keeping its start-up value.
void LoadSettings(bool speedSwitch);

// The reading of LoadSettings on its own: CONFDAT.DAT, read within the
// file's bounds, into settings (its modemSpeed the start-up speed on
// entry). False when the file is missing or damaged: the defaults.
bool ReadSettings(bool speedSwitch, SettingsRecord& settings);

// Writes State.Settings to CONFDAT.DAT, replacing the old file only when the new
// one is complete. Returns to the caller, which goes back to the main
// screen; a failure shows the disk error message and continues at the main
// loop instead.
void SaveSettings();

// --- The file format on its own (no file access) ----------------------

// Reads the bytes of a CONFDAT.DAT. On entry settings.modemSpeed holds the
// start-up speed. Returns false for a damaged file (fewer than 17 lines, a
// line longer than 1024 characters, a number that does not fit its field):
// settings then holds the defaults with the start-up speed.
bool ParseSettings(std::string_view bytes, bool speedSwitch, SettingsRecord& settings);

// BASIC's PRINT form of a number: a blank or the minus sign, the digits,
// one trailing blank. The file's numbers and the setup menu's use it.
std::string PrintForm(long value);

// The 18 lines of the file.
std::string FormatSettings(const SettingsRecord& settings);

// A numeric line as the file holds it: blanks around it removed, the
// longest decimal prefix taken (0 when there is none), rounded to the
// nearest integer with halves to the even one. False when the value does
// not lie within [low, high].
bool ParseNumberLine(std::string_view line, long low, long high, long& value);

}  // namespace core
