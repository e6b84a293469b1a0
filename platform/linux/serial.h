// The serial device on Linux: COM1 to COM4 are /dev/ttyS0 to /dev/ttyS3
// unless RINGLORE_COM1 ... RINGLORE_COM4 name another device (a USB modem).
// The device is taken for this program alone (a lock and the terminal's
// exclusive mode), unless another program claims it (port_claims.h), set to raw 8N1 at the speed with the carrier
// ignored and no flow control, and given back with the line settings it had.
//
// The DOS program's UART kit filled its receive buffer from an interrupt;
// here the bytes are read when the caller asks for them or when the event
// wait finds the device readable (Pump).
#pragma once

#include <termios.h>

#include <deque>
#include <string>

#include "platform/platform.h"

namespace platform {

class LinuxSerial final : public SerialPort {
 public:
  LinuxSerial() = default;
  ~LinuxSerial() override { Close(); }
  LinuxSerial(const LinuxSerial&) = delete;
  LinuxSerial& operator=(const LinuxSerial&) = delete;

  SerialError Open(int port, int irq, long speed) override;
  // The same for a device named by its path (the modem check).
  SerialError OpenDevice(const std::string& path, long speed);
  void Close() override;
  bool IsOpen() const override { return fd_ >= 0; }
  void ClearInput() override;
  SerialError Send(const std::string& bytes) override;
  bool DataWaiting() override;
  int ReadByte() override;
  SerialError SetDTR(bool on) override;

  // The open device, -1 when closed or gone; the event wait polls it too.
  int fd() const { return gone_ ? -1 : fd_; }
  // Reads the bytes the device has into the receive buffer.
  void Pump();
  // True when the receive buffer holds bytes (without reading the device).
  bool Buffered() const { return !received_.empty(); }

  // The device that a port number names ("" outside 1 to 4).
  static std::string DevicePath(int port);
  // How long a write may go without the device taking a byte.
  void SetWriteTimeoutMs(int ms) { write_timeout_ms_ = ms; }

 private:
  SerialError Configure(long speed);
  SerialError WriteAll(const std::string& bytes);
  SerialError Drain();
  void Release();

  int fd_ = -1;
  bool gone_ = false;
  bool have_saved_ = false;
  bool set_exclusive_ = false;  // this program set the exclusive mode
  bool locked_ = false;         // this program holds the flock
  termios saved_{};
  long speed_ = 0;
  int write_timeout_ms_ = 3000;
  std::deque<unsigned char> received_;
};

}  // namespace platform
