// The call in progress and the call timer: run once a second by the clock
// event, the timer writes the time of day and, during a call, its elapsed
// time and the F10 hint straight into screen row 25, outside the windows.
// F10 anywhere ends the call (EndCall, served by the key poll): a pending
// log line gets its elapsed time and line end and the log is closed, and a
// disk error shows the disk error message, which goes on in the main loop.
// The way out of the program (FinishCallAtExit) has no screen to report a
// disk error on, so reports none.
#include "modem/modem.h"

#include "core/settings.h"
#include "core/state.h"
#include "modem/call_log_file.h"
#include "modem/dial_by_command.h"
#include "modem/elapsedt.h"
#include "modem/modem_state.h"
#include "window/date_time.h"
#include "window/dialog.h"
#include "window/video.h"
#include "window/win.h"

namespace modem {

namespace {
// Colours are set only on a colour display; a monochrome one keeps the
// plain text attribute.
int Colour(int fg) {
  int attr = 0x07;
  if (core::State.MonoDisplay == 0) window::MakeAttr(fg, 0, attr);
  return attr;
}
}  // namespace

void CallTimer() {
  std::string now = window::TimeText();
  if (State.CallInProgress) {
    window::VideoWrite(" Elapsed Time:  ", 25, 2, Colour(14));
    window::VideoWrite(ELAPSEDT(State.CallStartTime, now) + " ", 25, 18, Colour(15));
    window::VideoWrite(" F10", 25, 55, Colour(11));
    window::VideoWrite(core::State.Settings.logCalls == 1 ? "-End Call & Write Log" : "-End Call", 25, 59, Colour(15));
  }
  window::VideoWrite(" Current Time:  ", 25, 27, Colour(14));
  window::VideoWrite(now + " ", 25, 43, Colour(15));
  // The DOS timer then put BASIC's print position back to row 1, column 1;
  // these writes never move a print position or the cursor.
}

void EndCall() {
  bool inCall = State.CallInProgress;
  State.CallInProgress = false;
  window::ScreenUpdate();
  bool logged = FinishLogLine(State.CallStartTime);
  // Without a modem, the phone is told to end the call (RINGLORE_HANGUP).
  if (inCall && DialsByCommand()) RunHangUpCommand();
  if (!logged) window::DiskError();
}

void FinishCallAtExit() { FinishLogLine(State.CallStartTime); }

}  // namespace modem
