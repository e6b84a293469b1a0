#include "platform/linux/serial.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/linux/port_claims.h"

namespace platform {

namespace {

// Bytes beyond this are dropped while nobody reads, as a full ring buffer
// of the UART kit dropped them.
constexpr size_t kReceiveBufferSize = 4096;

long NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000L + ts.tv_nsec / 1000000L;
}

speed_t SpeedCode(long speed) {
  switch (speed) {
    case 110: return B110;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return B0;
  }
}

SerialError OpenError(int err) {
  switch (err) {
    case EACCES:
    case EPERM:
    case EROFS: return SerialError::kNoPermission;
    case EBUSY: return SerialError::kBusy;
    case EISDIR: return SerialError::kNotSerial;
    // ENOENT, ENODEV, ENXIO, and EIO from a ttyS node without a UART.
    default: return SerialError::kNoDevice;
  }
}

// A pseudo-terminal has no modem-control lines and refuses these calls;
// that is no failure, so that it can stand in for a modem.
bool NoModemLines(int err) { return err == ENOTTY || err == EINVAL; }

bool Hangup(int err) { return err == EIO || err == ENXIO || err == ENODEV; }

}  // namespace

std::string LinuxSerial::DevicePath(int port) {
  if (port < 1 || port > 4) return "";
  std::string name = "RINGLORE_COM" + std::to_string(port);
  const char* env = std::getenv(name.c_str());
  if (env != nullptr && *env != '\0') return env;
  return "/dev/ttyS" + std::to_string(port - 1);
}

SerialError LinuxSerial::Open(int port, int /*irq*/, long speed) {
  Close();
  std::string path = DevicePath(port);
  if (path.empty()) return SerialError::kBadPort;
  return OpenDevice(path, speed);
}

SerialError LinuxSerial::OpenDevice(const std::string& path, long speed) {
  Close();
  if (SpeedCode(speed) == B0) return SerialError::kBadSpeed;
  // Another terminal program's live lock file claims the port.
  if (UucpLockHolder(path) != 0) return SerialError::kBusy;
  // Without O_NOCTTY the port could become this process's controlling
  // terminal; without O_NONBLOCK the open would wait for a carrier.
  fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) {
    SerialError err = OpenError(errno);
    fd_ = -1;
    return err;
  }
  gone_ = false;
  received_.clear();
  if (tcgetattr(fd_, &saved_) != 0) {
    SerialError err = errno == ENOTTY ? SerialError::kNotSerial : SerialError::kNoDevice;
    Release();
    return err;
  }
  // Another program that set the exclusive mode (which fails the open for
  // all but root) or holds the port's lock keeps it, untouched.
  if (InExclusiveMode(fd_) || flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    Release();
    return SerialError::kBusy;
  }
  locked_ = true;
  have_saved_ = true;
  if (ioctl(fd_, TIOCEXCL) != 0) {
    Release();
    return SerialError::kNotSerial;
  }
  set_exclusive_ = true;
  SerialError err = Configure(speed);
  if (err != SerialError::kNone) {
    Release();
    return err;
  }
  int lines = TIOCM_DTR | TIOCM_RTS;
  if (ioctl(fd_, TIOCMBIS, &lines) != 0 && !NoModemLines(errno)) {
    Release();
    return SerialError::kGone;
  }
  speed_ = speed;
  return SerialError::kNone;
}

SerialError LinuxSerial::Configure(long speed) {
  termios raw = saved_;
  cfmakeraw(&raw);
  raw.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
  raw.c_cflag |= CS8 | CREAD | CLOCAL;
  raw.c_iflag &= ~(IXON | IXOFF | IXANY);
  // With VMIN 0 an empty read would return 0, which is how a hang-up
  // shows; with 1 it fails with EAGAIN (the descriptor does not block).
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  cfsetispeed(&raw, SpeedCode(speed));
  cfsetospeed(&raw, SpeedCode(speed));
  if (tcsetattr(fd_, TCSANOW, &raw) != 0) return Hangup(errno) ? SerialError::kGone : SerialError::kBadSpeed;
  // tcsetattr succeeds when any one change took; the speed must have.
  termios now{};
  if (tcgetattr(fd_, &now) != 0) return SerialError::kGone;
  if (cfgetospeed(&now) != SpeedCode(speed)) return SerialError::kBadSpeed;
  return SerialError::kNone;
}

void LinuxSerial::Close() {
  if (fd_ < 0) return;
  if (!gone_) {
    // Bytes still queued after a write timed out would make close() wait
    // for the line (half a minute on a serial port): drop them.
    int queued = 0;
    if (ioctl(fd_, TIOCOUTQ, &queued) == 0 && queued > 0) tcflush(fd_, TCOFLUSH);
  }
  Release();
}

// Gives the line settings, the exclusive mode and the lock back, each only
// when this program took it. DTR is not touched: when the conversation
// dropped it, it stays low.
void LinuxSerial::Release() {
  if (!gone_) {
    if (have_saved_) tcsetattr(fd_, TCSANOW, &saved_);
    if (set_exclusive_) ioctl(fd_, TIOCNXCL);
    if (locked_) flock(fd_, LOCK_UN);
  }
  ::close(fd_);
  fd_ = -1;
  gone_ = false;
  have_saved_ = false;
  set_exclusive_ = false;
  locked_ = false;
  received_.clear();
}

void LinuxSerial::ClearInput() {
  if (fd_ < 0) return;
  if (!gone_) tcflush(fd_, TCIFLUSH);
  Pump();
  received_.clear();
}

void LinuxSerial::Pump() {
  if (fd_ < 0 || gone_) return;
  unsigned char chunk[256];
  for (;;) {
    ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n > 0) {
      for (ssize_t i = 0; i < n && received_.size() < kReceiveBufferSize; ++i) received_.push_back(chunk[i]);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    // End of file on a terminal in raw mode is a hang-up; any other error
    // means the device is unusable, and polling it further would spin.
    gone_ = true;
    return;
  }
}

bool LinuxSerial::DataWaiting() {
  Pump();
  return !received_.empty();
}

int LinuxSerial::ReadByte() {
  if (received_.empty()) Pump();
  if (received_.empty()) return 0;
  int b = received_.front();
  received_.pop_front();
  return b;
}

SerialError LinuxSerial::Send(const std::string& bytes) {
  if (fd_ < 0) return SerialError::kNone;
  if (gone_) return SerialError::kGone;
  SerialError err = WriteAll(bytes);
  if (err == SerialError::kNone) err = Drain();
  if (err == SerialError::kGone) gone_ = true;
  return err;
}

// A write times out when the device takes no byte for the allowed time; a
// slow line that keeps taking bytes is still working.
SerialError LinuxSerial::WriteAll(const std::string& bytes) {
  size_t done = 0;
  long deadline = NowMs() + write_timeout_ms_;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      deadline = NowMs() + write_timeout_ms_;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return SerialError::kGone;
    long left = deadline - NowMs();
    if (left <= 0) return SerialError::kTimeout;
    pollfd pfd{fd_, POLLOUT, 0};
    int ready = ::poll(&pfd, 1, static_cast<int>(left));
    if (ready < 0 && errno != EINTR) return SerialError::kGone;
    if (ready > 0 && (pfd.revents & (POLLHUP | POLLERR | POLLNVAL))) return SerialError::kGone;
  }
  return SerialError::kNone;
}

// Waits until the bytes have left, as the UART kit returned only when the
// last byte was handed to the transmitter: the waits between commands
// then start when the modem has the command.
SerialError LinuxSerial::Drain() {
  int last = -1;
  long deadline = 0;
  for (;;) {
    int queued = 0;
    if (ioctl(fd_, TIOCOUTQ, &queued) != 0 || queued <= 0) return SerialError::kNone;
    if (last < 0 || queued < last) deadline = NowMs() + write_timeout_ms_;
    last = queued;
    long left = deadline - NowMs();
    if (left <= 0) return SerialError::kTimeout;
    // Ten bit times a byte; sleep about as long as the queue needs.
    long need = speed_ > 0 ? queued * 10000L / speed_ + 1 : 1;
    if (need > left) need = left;
    timespec ts{need / 1000, (need % 1000) * 1000000L};
    nanosleep(&ts, nullptr);
  }
}

SerialError LinuxSerial::SetDTR(bool on) {
  if (fd_ < 0) return SerialError::kNone;
  if (gone_) return SerialError::kGone;
  int line = TIOCM_DTR;
  if (ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &line) == 0 || NoModemLines(errno)) return SerialError::kNone;
  gone_ = true;
  return SerialError::kGone;
}

}  // namespace platform
