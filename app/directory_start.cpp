// Start-up from the clock event on: settings, directory, main screen,
// modem message, main loop.
#include "app/app_state.h"
#include "app/live_sync.h"
#include "app/main_loop.h"
#include "app/main_screen.h"
#include "app/startup.h"
#include "core/directory.h"
#include "core/settings.h"
#include "core/state.h"
#include "modem/modem.h"
#include "window/control.h"
#include "window/dialog.h"

namespace app {

bool LoadDirectoryOnScreen() {
  if (core::LoadDirectory().ok()) return true;
  window::HoldDiskError();
  return false;
}

void StartDirectory() {
  window::SetClockHandler(modem::CallTimer);
  window::SetEndCallHandler(modem::EndCall);
  modem::SetCallEntryHandler(ShowCallEntry);
  window::ClockOn(true);
  core::AllocateDirectory();
  window::ScreenUpdate();
  core::State.Settings.modemSpeed = core::State.SwitchedSpeed;
  core::LoadSettings(core::State.SpeedSwitchGiven);
  // After a failed load the DOS program went straight to the main loop
  // with no main screen drawn; start-up goes on to draw it here instead.
  LoadDirectoryOnScreen();
  StartLiveSync(State.VdirFolder);
  DrawMainScreen();
  core::State.CurrentEntry = 1;
  modem::ShowModemStartMessage();
  State.ModemMessageFlag = true;
  ShowPage();
  MainLoop();
}

}  // namespace app
