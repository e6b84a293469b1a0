// Start-up from the command line to the main loop, and the way out.
#include "app/startup.h"

#include "app/startup_flags.h"
#include "platform/platform.h"
#include "window/control.h"
#include "window/dialog.h"
#include "window/helpers.h"
#include "window/win.h"

namespace app {
namespace {
ExitHook exit_hook = nullptr;
}  // namespace

void SetExitHook(ExitHook hook) { exit_hook = hook; }

void RunExitHook() {
  if (exit_hook != nullptr) exit_hook();
}

void SetUpWindows() {
  using namespace window;
  int err = 0, handle = 0;
  MemWinInit(50, 80, err);
  WinMono(MonoDisplay);
  WinSnow(SnowCheck);
  for (int i = 0; i < 4; ++i) MemWinOpen(25, 80, 1, 1, 24, 79, handle, err);
  WinViewSize(1, 12, 59);
  WinViewSize(2, 16, 26);
  WinViewSize(3, 9, 46);
  WinViewSize(4, 1, 21);
  for (int h = 1; h <= 4; ++h) WinHide(h, 1);
  WinColor(0, 11, 0);
  WinPrint(0, std::string(2000, '\xB1'));
  WinHide(1, 0);
  WinColor(1, 15, 1);
  WinCls(1);
}

int Run(const std::string& command_line) {
  auto& p = platform::Current();
  platform::DateTime now = p.Now();
  p.Randomize(static_cast<uint32_t>(now.hour * 3600 + now.minute * 60 + now.second));
  int adapter = 0, monitor = 0;
  window::DetectVideo(adapter, monitor);
  CommandLine cl = ParseCommandLine(command_line);
  if (cl.usage) {
    p.PlainScreen(kUsageText);
    return 0;
  }
  MonoDisplay = cl.mono >= 0 ? cl.mono : monitor;
  NoModem = cl.no_modem;
  SnowCheck = cl.snow;
  ForcedIrq = cl.irq;
  SwitchedSpeed = cl.speed;
  SpeedSwitchGiven = cl.speed_given ? 2 : 0;
  try {
    SetUpWindows();
    ShowOpeningScreen();
    RemoveOpeningScreen();
    StartDirectory();
  } catch (const window::ExitProgram& exit) {
    p.Shutdown();
    return exit.code;
  } catch (const platform::Terminated&) {
    // SIGTERM, SIGHUP or a closed terminal end the run as Escape does.
    window::ClockOn(false);
    RunExitHook();
    window::WinShutdown();
    p.Shutdown();
    return 0;
  }
}

}  // namespace app
