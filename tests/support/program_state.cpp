#include "tests/support/program_state.h"

#include "accessories/calculator_engine.h"
#include "app/directory.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "app/startup_flags.h"
#include "modem/call_timer.h"
#include "modem/settings.h"
#include "tests/support/fake_screen.h"

namespace testing_support {

void ResetProgramState() {
  ResetWindowLibrary();
  app::MonoDisplay = 0;
  app::NoModem = 0;
  app::SnowCheck = 0;
  app::ForcedIrq = 0;
  app::SwitchedSpeed = 300;
  app::SpeedSwitchGiven = 0;
  app::ModemMessageFlag = 0;
  app::AllocateDirectory();
  app::SetExitHook(nullptr);
  modem::Settings = modem::SettingsRecord{};
  modem::StartupModemFlag = 0;
  modem::ResetCallForTest();
  accessories::ResetCalculatorForTest();
}

}  // namespace testing_support
