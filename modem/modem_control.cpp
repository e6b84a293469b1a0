// Modem control. Until the conversations are built the set-up does what it
// does with /N: it hides the dialogs and goes on with its action.
#include "modem/modem_control.h"

#include "modem/settings.h"
#include "window/dialog.h"
#include "window/win.h"

namespace modem {

void ModemSetUp(int afterAction, bool /*hangUpOnly*/) {
  window::HideDialogs();
  if (afterAction == kIntoSaveSettings) SaveSettings();
}

void ShowModemStartMessage() {
  window::DlgWindow = 1;
  window::DlgCol = 18;
  window::DlgRow = 8;
  window::DlgWidth = 43;
  window::DlgHeight = 1;
  window::DlgFrameColor = 14;
  window::DlgTextColor = 15;
  window::OpenDialog();
  window::WinPrint(1, " Ringlore Is Setting Up The Modem. ");
  window::ScreenUpdate();
}

}  // namespace modem
