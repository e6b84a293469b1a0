// Placeholder until the directory lands: the clock screen, Escape ends.
#include "app/startup.h"
#include "platform/platform.h"
#include "window/control.h"
#include "window/dialog.h"

namespace app {

void StartDirectory() {
  window::ClockOn(true);
  for (;;) {
    window::PollKey();
    if (window::KeyText == "\x1b") throw window::ExitProgram{0};
  }
}

}  // namespace app
