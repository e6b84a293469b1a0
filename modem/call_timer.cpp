// The call in progress and the call timer: run once a second by the clock
// event, and when a call starts or ends, the timer writes the time of day
// and, during a call, its elapsed time and the F10 hint into row 25's
// layer, over the windows (the DOS program wrote them into video memory,
// where the next refresh erased them).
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
#include "window/status_row.h"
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
  window::StatusRowClear();
  if (State.CallInProgress) {
    window::StatusRowWrite(2, " Elapsed Time:  ", Colour(14));
    window::StatusRowWrite(18, ELAPSEDT(State.CallStartTime, now) + " ", Colour(15));
    window::StatusRowWrite(55, " F10", Colour(11));
    window::StatusRowWrite(59, core::State.Settings.logCalls == 1 ? "-End Call & Write Log" : "-End Call", Colour(15));
  }
  window::StatusRowWrite(27, " Current Time:  ", Colour(14));
  window::StatusRowWrite(43, now + " ", Colour(15));
  // The DOS timer then put BASIC's print position back to row 1, column 1;
  // the layer moves no print position and no cursor.
  window::StatusRowShow();
}

void StopCallTimer() {
  State.CallInProgress = false;
  // The elapsed time and the hint leave row 25 with the call.
  if (window::ClockIsOn()) CallTimer();
}

void EndCall() {
  bool inCall = State.CallInProgress;
  StopCallTimer();
  window::ScreenUpdate();
  bool logged = FinishLogLine(State.CallStartTime);
  // Without a modem, the phone is told to end the call (RINGLORE_HANGUP).
  if (inCall && DialsByCommand()) RunHangUpCommand();
  if (!logged) window::DiskError();
}

void FinishCallAtExit() { FinishLogLine(State.CallStartTime); }

}  // namespace modem
