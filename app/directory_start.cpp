// Start-up from the clock event on: settings, directory, main screen,
// modem message, main loop.
#include "app/directory.h"
#include "app/main_loop.h"
#include "app/main_screen.h"
#include "app/startup.h"
#include "app/startup_flags.h"
#include "modem/call_timer.h"
#include "modem/modem_control.h"
#include "modem/settings.h"
#include "window/control.h"
#include "window/dialog.h"

namespace app {

void StartDirectory() {
  window::SetClockHandler(modem::CallTimer);
  window::SetEndCallHandler(modem::EndCall);
  SetExitHook(modem::FinishCallAtExit);
  window::ClockOn(true);
  AllocateDirectory();
  window::ScreenUpdate();
  modem::Settings.modemSpeed = SwitchedSpeed;
  modem::LoadSettings(SpeedSwitchGiven != 0);
  // A failed load has shown the disk error message and keeps what it read.
  // The DOS program then went straight to the main loop with no main screen
  // drawn; start-up goes on to draw it here instead.
  try {
    LoadDirectory();
  } catch (const window::ContinueAtMain&) {
  }
  DrawMainScreen();
  CurrentEntry = 1;
  modem::ShowModemStartMessage();
  ModemMessageFlag = 1;
  ShowPage();
  MainLoop();
}

}  // namespace app
