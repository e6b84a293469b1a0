// The shared core's state for the whole run: the directory, the settings
// and the start-up flags. The start values are written here once, so a
// fresh state is `State = {}`.
#pragma once

#include "core/directory.h"
#include "core/settings.h"

namespace core {

struct CoreState {
  // The directory in memory (slot 0 is not used).
  DirectorySlots Directory{};
  int EntryCount = 0;    // slots in use, the first EntryCount ones; at most 1000
  int CurrentEntry = 1;  // the highlighted entry, 1-based
  // Set by LoadDirectory when PHONELIS could not be read whole: the first
  // save moves the old file aside (WriteDirectory).
  bool DirectoryDamaged = false;
  // Set by LoadDirectory when this user may not read PHONELIS: no save
  // replaces a file that is another's to read.
  bool DirectoryUnreadable = false;

  // The settings of the run. Start-up's command line may set modemSpeed
  // before LoadSettings runs.
  SettingsRecord Settings{};
  // Set by LoadSettings: the first pass of the main loop sets up the modem.
  bool StartupModemFlag = false;

  // Start-up flags, fixed for the run by the command line.
  bool MonoDisplay = false;  // monochrome display
  bool NoModem = false;      // /N: no modem is used
  bool SnowCheck = false;    // /S, kept though a terminal has no snow
  int ForcedIrq = 0;         // /Ix, kept though Linux picks the interrupt
  // modemSpeed as the switches set it (300 without one), and whether a
  // speed switch was given: the settings file's speed counts only without.
  long SwitchedSpeed = 300;
  bool SpeedSwitchGiven = false;
};

extern CoreState State;

}  // namespace core
