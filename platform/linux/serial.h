// The serial device on Linux (placeholder until the termios side lands).
#pragma once

#include "platform/platform.h"

namespace platform {

class LinuxSerial final : public SerialPort {
 public:
  SerialError Open(int, int, long) override { return SerialError::kNoDevice; }
  void Close() override {}
  bool IsOpen() const override { return false; }
  void ClearInput() override {}
  SerialError Send(const std::string&) override { return SerialError::kNone; }
  bool DataWaiting() override { return false; }
  int ReadByte() override { return 0; }
  SerialError SetDTR(bool) override { return SerialError::kNone; }
  // The open device, -1 when closed; the key wait polls it too.
  int fd() const { return -1; }
  // Reads the bytes the device has into the receive buffer.
  void Pump() {}
};

}  // namespace platform
