#include "modem/call_timer.h"

#include "app/startup_flags.h"
#include "modem/call_log_file.h"
#include "modem/dial_by_command.h"
#include "modem/elapsedt.h"
#include "modem/settings.h"
#include "window/dialog.h"
#include "window/helpers.h"
#include "window/win.h"

namespace modem {

int CallInProgress = 0;
std::string CallStartTime = "00:00:00";

namespace {
// Colours are set only on a colour display; a monochrome one keeps the
// plain text attribute.
int Colour(int fg) {
  int attr = 0x07;
  if (app::MonoDisplay == 0) window::MakeAttr(fg, 0, attr);
  return attr;
}
}  // namespace

void CallTimer() {
  std::string now = window::TimeText();
  if (CallInProgress != 0) {
    window::VideoWrite(" Elapsed Time:  ", 25, 2, Colour(14));
    window::VideoWrite(ELAPSEDT(CallStartTime, now) + " ", 25, 18, Colour(15));
    window::VideoWrite(" F10", 25, 55, Colour(11));
    window::VideoWrite(Settings.logCalls == 1 ? "-End Call & Write Log" : "-End Call", 25, 59, Colour(15));
  }
  window::VideoWrite(" Current Time:  ", 25, 27, Colour(14));
  window::VideoWrite(now + " ", 25, 43, Colour(15));
  // The DOS timer then put BASIC's print position back to row 1, column 1;
  // these writes never move a print position or the cursor.
}

void EndCall() {
  bool inCall = CallInProgress != 0;
  CallInProgress = 0;
  window::ScreenUpdate();
  bool logged = FinishLogLine(CallStartTime);
  // Without a modem, the phone is told to end the call (RINGLORE_HANGUP).
  if (inCall && DialsByCommand()) RunHangUpCommand();
  if (!logged) window::DiskError();
}

void FinishCallAtExit() { FinishLogLine(CallStartTime); }

void ResetCallForTest() {
  CallInProgress = 0;
  CallStartTime = "00:00:00";
  ResetCallLogForTest();
}

}  // namespace modem
