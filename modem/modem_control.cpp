#include "modem/modem_control.h"

#include "core/settings.h"
#include "core/state.h"
#include "modem/caller_id.h"
#include "modem/dial_by_command.h"
#include "modem/serial_line.h"
#include "window/control.h"
#include "window/dialog.h"
#include "window/retrace.h"
#include "window/win.h"

namespace modem {

// RetraceDelay counts in 16 bits, so a product outside that range (a
// command delay above 728 for the set-up's longest wait, from a hand-edited
// CONFDAT.DAT) cannot be waited: the conversation takes it as the modem's
// failure, and the setup menu that follows brings the delay into 0 to 99,
// instead of a silent wait of many minutes.
bool CommandWait(int multiple) {
  long units = static_cast<long>(core::State.Settings.commandDelay) * multiple;
  if (units < -32768 || units > 32767) return false;
  window::RetraceDelay(static_cast<int>(units));
  return true;
}

void Check(platform::SerialError err) {
  if (err != platform::SerialError::kNone) ModemNotResponding();
}

void CheckedWait(int multiple) {
  if (!CommandWait(multiple)) ModemNotResponding();
}

namespace {

const std::string kLineEnd = "\r\n";

void Converse(bool hangUpOnly) {
  Check(BeginTalk());
  LineClearInput();
  CheckedWait(30);
  if (!hangUpOnly) {
    Check(LineSend(SpeakerCommand(core::State.Settings.speakerVolume) + kLineEnd));
    CheckedWait(45);
    Check(LineSend(core::State.Settings.modemSetup + kLineEnd));
    CheckedWait(45);
  }
  Check(LineSend("AT" + kLineEnd));
  CheckedWait(30);
  Check(LineDropDTR());
  EndTalk();
}

void ContinueWith(AfterSetUp after) {
  if (after == AfterSetUp::kFirstPass) return;
  if (after == AfterSetUp::kSaveSettings) {
    core::SaveSettings();
    // The setup menu's "Saving CONFDAT.DAT" goes with the other dialogs.
    window::ReturnToMain();
  }
  throw window::ContinueAtMain{};
}

}  // namespace

std::string SpeakerCommand(int volume) { return volume == 0 ? "ATM0" : "ATM1L" + std::to_string(volume); }

void ModemSetUp(AfterSetUp after, bool hangUpOnly) {
  if (core::State.NoModem) {
    window::HideDialogs();
  } else if (DialsByCommand()) {
    // Dialing goes through a command: the serial port is left alone, and
    // H ends the call on the phone instead.
    window::HideDialogs();
    if (hangUpOnly) RunHangUpCommand();
  } else {
    Converse(hangUpOnly);
    ListenForCalls();
  }
  ContinueWith(after);
}

void HangUpModem() {
  if (DialsByCommand()) {
    // No modem holds the line: the dial command, if it still runs, goes on.
    ReleaseDialCommand();
    return;
  }
  window::WinCls(1);
  window::WinColor(1, 31, 0);
  window::WinLocate(1, 8, 12);
  window::WinPrint(1, "Hanging Up Modem!");
  window::WinRefresh();
  // The dial is over whatever the line answers: a failure here changes
  // nothing of the hang-up's bytes and waits, as the DOS kit reported none.
  LineSend("AT" + kLineEnd);
  CommandWait(30);
  LineDropDTR();
  CommandWait(45);
  LineDropDTR();
  EndTalk();
}

void ModemNotResponding() {
  // Closed before the message, so that the setup menu's next try, or
  // another program, can have the port; a line that failed is not
  // listened on until a set-up works again.
  StopListening();
  EndTalk();
  window::OpenDialogAt(
      {.window = 1, .col = 4, .row = 8, .width = 72, .height = 1, .frame_color = 12, .text_color = 15});
  window::WinPrint(1, "  The Modem Is Not Responding.  Use Configure To Set Another COM Port.");
  window::ScreenUpdate();
  window::RetraceDelay(3000);
  window::HideDialogs();
  throw window::ContinueAtSetupMenu{};
}

void ShowModemStartMessage() {
  window::OpenDialogAt(
      {.window = 1, .col = 18, .row = 8, .width = 43, .height = 1, .frame_color = 14, .text_color = 15});
  window::WinPrint(1, " Ringlore Is Setting Up The Modem. ");
  window::ScreenUpdate();
}

}  // namespace modem
