// The serial-port operations of the modem conversations, named as the DOS
// program's UART kit named them, over the platform's serial device.
//
// A failing operation raises the modem error. While a conversation has the
// error path armed (a ModemErrorPath object lives), the port is closed and
// ModemNotResponding takes over, which never returns. Unarmed, the failure
// is dropped: the DOS kit never reported one, so nothing outside an armed
// conversation was ever prepared for it.
#pragma once

#include <string>

namespace modem {

// Arms the modem error path for its lifetime.
class ModemErrorPath {
 public:
  ModemErrorPath();
  ~ModemErrorPath();
  ModemErrorPath(const ModemErrorPath&) = delete;
  ModemErrorPath& operator=(const ModemErrorPath&) = delete;

 private:
  bool was_armed_;
};

// Raises the modem error: armed, it ends in ModemNotResponding.
void RaiseModemError();

// Always called as (comPort, ForcedIrq, 8, 0, modemSpeed, 0): the device is
// always set to 8 data bits, no parity, 1 stop bit, no flow control, and
// the interrupt is the system's choice.
void ComOpen(int port, int irq, int dataBits, int parity, long speed, int flowControl);
// Mode 0 ignores the carrier, which is how the device is always opened.
void ComSetCarrierMode(int mode);
void ComClearInput();
// Returns when the bytes have gone out; sends nothing when the port is closed.
void ComSendText(const std::string& text);
bool ComDataWaiting();
int ComReadByte();  // 0 when nothing is waiting
// Off drops DTR; it stays low after ComClose.
void ComSetDTR(int on);
void ComClose();

}  // namespace modem
