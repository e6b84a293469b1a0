// Start-up from the command line to the main loop, and the way out.
#include "app/startup.h"

#include "app/app_state.h"
#include "core/run_options.h"
#include "core/state.h"
#include "modem/modem.h"
#include "platform/platform.h"
#include "window/control.h"
#include "window/dialog.h"
#include "window/video.h"
#include "window/win.h"

namespace app {

// Opens four windows of equal size besides window 0, gives each its own view size, then hides them
// all and shows window 1 alone, coloured and cleared.
void SetUpWindows() {
  using namespace window;
  int err = 0, handle = 0;
  MemWinInit(50, 80, err);
  WinMono(core::State.MonoDisplay);
  WinSnow(core::State.SnowCheck);
  // The calls below address these windows by the numbers 1 to 4, so all four must be opened first.
  for (int i = 0; i < 4; ++i) MemWinOpen(25, 80, 1, 1, 24, 79, handle, err);
  WinViewSize(1, 12, 59);
  WinViewSize(2, 16, 26);
  WinViewSize(3, 9, 46);
  WinViewSize(4, 1, 21);
  for (int h = 1; h <= 4; ++h) WinHide(h, 1);
  WinColor(0, 11, 0);
  // 2000 characters are 25 rows of 80.
  WinPrint(0, std::string(2000, '\xB1'));
  WinHide(1, 0);
  WinColor(1, 15, 1);
  WinCls(1);
}

int Run(const std::string& command_line, const std::string& dial) {
  auto& p = platform::Current();
  platform::DateTime now = p.Now();
  p.Randomize(static_cast<uint32_t>(now.hour * 3600 + now.minute * 60 + now.second));
  int adapter = 0, monitor = 0;
  window::DetectVideo(adapter, monitor);
  core::CommandLine cl = core::ParseCommandLine(command_line);
  if (cl.usage) {
    p.PlainScreen(core::kUsageText);
    return 0;
  }
  // A switch value of 0 or more overrides the detected monitor: 0 gives 0 even when monitor is 1,
  // while -1 leaves the choice to monitor.
  core::State.MonoDisplay = (cl.mono >= 0 ? cl.mono : monitor) == 1;
  core::State.NoModem = cl.no_modem;
  core::State.SnowCheck = cl.snow;
  core::State.ForcedIrq = cl.irq;
  core::State.SwitchedSpeed = cl.speed;
  core::State.SpeedSwitchGiven = cl.speed_given;
  try {
    SetUpWindows();
    State.DialAtStart = dial;
    if (dial.empty()) ShowOpeningScreen();
    RemoveOpeningScreen();
    // This call does not return, so the try block is left only by an exception, and the exit code
    // comes from a handler below.
    StartDirectory();
  } catch (const window::ExitProgram& exit) {
    p.Shutdown();
    return exit.code;
  } catch (const platform::Terminated&) {
    // SIGTERM, SIGHUP or a closed terminal end the run as Escape does.
    window::ClockOn(false);
    modem::FinishCallAtExit();
    window::WinShutdown();
    p.Shutdown();
    return 0;
  }
}

}  // namespace app
