/*
 * Passes the serial operations on to the platform's port and turns a failed open, send or DTR
 * change into the modem error, which acts only while State.errorPathArmed is set.
 */
#include "modem/com_port.h"

#include "modem/modem_control.h"
#include "modem/modem_state.h"
#include "platform/platform.h"

namespace modem {

namespace {

platform::SerialPort& Port() { return platform::Current().Serial(); }

void Check(platform::SerialError err) {
  if (err != platform::SerialError::kNone) RaiseModemError();
}

}  // namespace

ModemErrorPath::ModemErrorPath() : was_armed_(State.errorPathArmed) { State.errorPathArmed = true; }
// Puts back the earlier value, so the end of an inner object leaves an outer one armed.
ModemErrorPath::~ModemErrorPath() { State.errorPathArmed = was_armed_; }

void RaiseModemError() {
  if (!State.errorPathArmed) return;
  // Disarmed first, so that a port failure inside ModemNotResponding is dropped instead of raising
  // the error again.
  State.errorPathArmed = false;
  ModemNotResponding();
}

void ComOpen(int port, int irq, int /*dataBits*/, int /*parity*/, long speed, int /*flowControl*/) {
  Check(Port().Open(port, irq, speed));
}

void ComSetCarrierMode(int /*mode*/) {}

void ComClearInput() { Port().ClearInput(); }

void ComSendText(const std::string& text) { Check(Port().Send(text)); }

bool ComDataWaiting() { return Port().DataWaiting(); }

int ComReadByte() { return Port().ReadByte(); }

void ComSetDTR(int on) { Check(Port().SetDTR(on != 0)); }

void ComClose() { Port().Close(); }

}  // namespace modem
