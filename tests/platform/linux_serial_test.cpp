// The Linux serial device against a pseudo-terminal whose master the test
// holds.
#include "platform/linux/serial.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "tests/support/another_user.h"
#include "tests/support/fake_screen.h"
#include "tests/support/lock_folder.h"
#include "tests/support/pty.h"

namespace {

using platform::LinuxSerial;
using platform::SerialError;
using testing_support::Pty;

constexpr int kPort = 3;

class LinuxSerialTest : public ::testing::Test {
 protected:
  LinuxSerialTest() { pty_.UseAsPort(kPort); }
  Pty pty_;
  LinuxSerial serial_;
};

TEST_F(LinuxSerialTest, SendsTheBytesUnchanged) {
  ASSERT_EQ(serial_.Open(kPort, 0, 2400), SerialError::kNone);
  ASSERT_TRUE(serial_.IsOpen());
  // A pseudo-terminal has no DTR: refusing it is no error.
  EXPECT_EQ(serial_.SetDTR(false), SerialError::kNone);
  // No LF to CR LF, no 8th-bit stripping, NUL and the XON/XOFF codes pass.
  std::string bytes = std::string("ATM1L2\r\n") + '\0' + "\x11\x13\xFF\x7F\n";
  EXPECT_EQ(serial_.Send(bytes), SerialError::kNone);
  EXPECT_EQ(serial_.Send(""), SerialError::kNone);
  EXPECT_EQ(serial_.Send("AT\r\n"), SerialError::kNone);
  EXPECT_EQ(pty_.Read(bytes.size() + 4), bytes + "AT\r\n");
  serial_.Close();
  EXPECT_FALSE(serial_.IsOpen());
  EXPECT_EQ(serial_.fd(), -1);
  // Closed: nothing goes out and nothing fails.
  EXPECT_EQ(serial_.Send("ATZ\r\n"), SerialError::kNone);
  EXPECT_EQ(serial_.SetDTR(false), SerialError::kNone);
  EXPECT_EQ(pty_.ReadQuiet(50), "");
}

TEST_F(LinuxSerialTest, SetsRaw8N1AtTheSpeedWithoutFlowControl) {
  const struct {
    long speed;
    speed_t code;
  } cases[] = {{300, B300}, {1200, B1200}, {2400, B2400}, {9600, B9600}, {115200, B115200}};
  // Start from settings that each must be undone.
  termios cooked = pty_.SlaveSettings();
  cooked.c_cflag |= PARENB | CSTOPB | CRTSCTS;
  cooked.c_cflag &= ~(CLOCAL | CSIZE);
  cooked.c_cflag |= CS7;
  cooked.c_iflag |= IXON | IXOFF | ICRNL | ISTRIP;
  cooked.c_lflag |= ICANON | ECHO | ISIG;
  cooked.c_oflag |= OPOST | ONLCR;
  pty_.SetSlaveSettings(cooked);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    ASSERT_EQ(serial_.Open(kPort, 0, c.speed), SerialError::kNone);
    termios t = pty_.SlaveSettings();
    EXPECT_EQ(cfgetospeed(&t), c.code);
    EXPECT_EQ(cfgetispeed(&t), c.code);
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(t.c_cflag & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD));
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | IXANY | ICRNL | ISTRIP), 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    serial_.Close();
  }
}

TEST_F(LinuxSerialTest, CloseRestoresTheSettingsItFound) {
  termios before = pty_.SlaveSettings();
  cfsetospeed(&before, B4800);
  cfsetispeed(&before, B4800);
  before.c_lflag |= ECHO | ICANON;
  pty_.SetSlaveSettings(before);
  before = pty_.SlaveSettings();
  ASSERT_EQ(serial_.Open(kPort, 0, 9600), SerialError::kNone);
  termios during = pty_.SlaveSettings();
  ASSERT_EQ(cfgetospeed(&during), B9600);
  serial_.Close();
  termios after = pty_.SlaveSettings();
  EXPECT_EQ(cfgetospeed(&after), B4800);
  EXPECT_EQ(after.c_cflag, before.c_cflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
}

TEST_F(LinuxSerialTest, ReceivesAndClearsInput) {
  ASSERT_EQ(serial_.Open(kPort, 0, 9600), SerialError::kNone);
  EXPECT_FALSE(serial_.DataWaiting());
  EXPECT_EQ(serial_.ReadByte(), 0);
  pty_.Write("OK\r\n");
  // The key wait polls the descriptor and pumps it when it is readable.
  pollfd pfd{serial_.fd(), POLLIN, 0};
  ASSERT_EQ(poll(&pfd, 1, 2000), 1);
  serial_.Pump();
  ASSERT_TRUE(serial_.DataWaiting());
  std::string got;
  while (serial_.DataWaiting()) got += static_cast<char>(serial_.ReadByte());
  EXPECT_EQ(got, "OK\r\n");
  // Bytes in the buffer and bytes still in the device both go.
  pty_.Write("RING\r\n");
  ASSERT_EQ(poll(&pfd, 1, 2000), 1);
  serial_.Pump();
  pty_.Write("NO CARRIER\r\n");
  usleep(20000);
  serial_.ClearInput();
  EXPECT_FALSE(serial_.DataWaiting());
  pty_.Write("\xFF");
  ASSERT_EQ(poll(&pfd, 1, 2000), 1);
  EXPECT_EQ(serial_.ReadByte(), 0xFF);
}

// Exit code of an open of the path by another program: 0 or its errno.
int OpenErrno(const std::string& path) {
  int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return errno;
  close(fd);
  return 0;
}

TEST_F(LinuxSerialTest, TakesThePortForItselfAndGivesItBack) {
  ASSERT_EQ(chmod(pty_.slave_path().c_str(), 0666), 0);
  ASSERT_EQ(serial_.Open(kPort, 0, 9600), SerialError::kNone);
  // Exclusive mode: another program cannot open it meanwhile.
  EXPECT_EQ(testing_support::RunAsOrdinaryUser(OpenErrno, pty_.slave_path()), EBUSY);
  // Nor take the lock.
  int other = open(pty_.slave_path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(other, 0);  // as root, or opened before: exclusive mode does not stop it
  EXPECT_NE(flock(other, LOCK_EX | LOCK_NB), 0);
  // A second opener in this program is refused as well.
  LinuxSerial second;
  EXPECT_EQ(second.Open(kPort, 0, 9600), SerialError::kBusy);
  serial_.Close();
  EXPECT_EQ(testing_support::RunAsOrdinaryUser(OpenErrno, pty_.slave_path()), 0);
  EXPECT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
  close(other);
}

TEST_F(LinuxSerialTest, APortAnotherProgramHoldsIsBusyAndUntouched) {
  int holder = open(pty_.slave_path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
  termios before = pty_.SlaveSettings();
  EXPECT_EQ(serial_.Open(kPort, 0, 9600), SerialError::kBusy);
  EXPECT_FALSE(serial_.IsOpen());
  termios after = pty_.SlaveSettings();
  EXPECT_EQ(cfgetospeed(&after), cfgetospeed(&before));
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  close(holder);
  EXPECT_EQ(serial_.Open(kPort, 0, 9600), SerialError::kNone);
}

// Held by another program in each way a terminal program holds a port, the
// port is refused before anything reaches it (root is not stopped by the
// exclusive mode), and the holder's claim stays as it was. The device is
// named through a symlink, as /dev/modem is; the lock file has its real name.
TEST_F(LinuxSerialTest, APortClaimedInAnyWayIsLeftAlone) {
  struct Case {
    const char* name;
    bool exclusive, flock, uucp_lock;
  };
  const Case cases[] = {
      {"exclusive mode", true, false, false},
      {"flock", false, true, false},
      {"UUCP lock of a live process", false, false, true},
  };
  if (!testing_support::OwnLockFolder()) GTEST_SKIP() << "needs a mount namespace of its own for /var/lock";
  testing_support::TempDir dir;
  const std::string link = dir.path() + "/modem";
  ASSERT_EQ(symlink(pty_.slave_path().c_str(), link.c_str()), 0);
  const std::string base = pty_.slave_path().substr(pty_.slave_path().rfind('/') + 1);
  const std::string lock = "/var/lock/LCK.." + base;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int holder = open(pty_.slave_path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(holder, 0);
    if (c.exclusive) {
      ASSERT_EQ(ioctl(holder, TIOCEXCL), 0);
    }
    if (c.flock) {
      ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
    }
    if (c.uucp_lock) std::ofstream(lock) << "          1\n";  // init: always alive
    const termios before = pty_.SlaveSettings();

    EXPECT_EQ(serial_.OpenDevice(link, 9600), SerialError::kBusy);
    EXPECT_FALSE(serial_.IsOpen());
    EXPECT_EQ(serial_.Send("ATZ\r"), SerialError::kNone);  // closed: nothing is sent
    serial_.Close();
    EXPECT_EQ(pty_.ReadQuiet(100), "");
    const termios after = pty_.SlaveSettings();
    EXPECT_EQ(cfgetospeed(&after), cfgetospeed(&before));
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    int exclusive = 0;
    ASSERT_EQ(ioctl(holder, TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive != 0, c.exclusive) << "the holder's exclusive mode is its own";
    ioctl(holder, TIOCNXCL);
    close(holder);
    std::remove(lock.c_str());
  }
  // Let go, the port is Ringlore's, and its exclusive mode goes with it.
  ASSERT_EQ(serial_.OpenDevice(link, 9600), SerialError::kNone);
  serial_.Close();
  int fd = open(pty_.slave_path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  int exclusive = 1;
  ASSERT_EQ(ioctl(fd, TIOCGEXCL, &exclusive), 0);
  EXPECT_EQ(exclusive, 0);
  close(fd);
}

int OpenSerialErrorCode(const std::string& port) {
  LinuxSerial serial;
  return static_cast<int>(serial.Open(std::atoi(port.c_str()), 0, 9600));
}

TEST_F(LinuxSerialTest, NoPermission) {
  ASSERT_EQ(chmod(pty_.slave_path().c_str(), 0), 0);
  EXPECT_EQ(testing_support::RunAsOrdinaryUser(OpenSerialErrorCode, std::to_string(kPort)),
            static_cast<int>(SerialError::kNoPermission));
}

TEST(LinuxSerialDevice, DevicesThatCannotServe) {
  char regular[] = "/tmp/rlore-serial-XXXXXX";
  int fd = mkstemp(regular);
  ASSERT_GE(fd, 0);
  close(fd);
  const struct {
    const char* device;  // RINGLORE_COM1, nullptr: unset
    int port;
    long speed;
    SerialError want;
  } cases[] = {
      {"/nonexistent/ttyUSB0", 1, 9600, SerialError::kNoDevice},
      {"/dev/null", 1, 9600, SerialError::kNotSerial},
      {regular, 1, 9600, SerialError::kNotSerial},
      {"/tmp", 1, 9600, SerialError::kNotSerial},
      {"/nonexistent/ttyUSB0", 0, 9600, SerialError::kBadPort},
      {"/nonexistent/ttyUSB0", 5, 9600, SerialError::kBadPort},
      {"/dev/null", 1, 1234, SerialError::kBadSpeed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.device) + " port " + std::to_string(c.port));
    setenv("RINGLORE_COM1", c.device, 1);
    LinuxSerial serial;
    EXPECT_EQ(serial.Open(c.port, 0, c.speed), c.want);
    EXPECT_FALSE(serial.IsOpen());
    EXPECT_EQ(serial.fd(), -1);
  }
  unsetenv("RINGLORE_COM1");
  unlink(regular);
}

TEST(LinuxSerialDevice, PortNames) {
  unsetenv("RINGLORE_COM2");
  setenv("RINGLORE_COM4", "", 1);
  EXPECT_EQ(LinuxSerial::DevicePath(1), "/dev/ttyS0");
  EXPECT_EQ(LinuxSerial::DevicePath(2), "/dev/ttyS1");
  EXPECT_EQ(LinuxSerial::DevicePath(4), "/dev/ttyS3");
  setenv("RINGLORE_COM2", "/dev/ttyACM0", 1);
  EXPECT_EQ(LinuxSerial::DevicePath(2), "/dev/ttyACM0");
  EXPECT_EQ(LinuxSerial::DevicePath(0), "");
  EXPECT_EQ(LinuxSerial::DevicePath(5), "");
  unsetenv("RINGLORE_COM2");
  unsetenv("RINGLORE_COM4");
}

TEST_F(LinuxSerialTest, TheFarEndGoingAwayIsGone) {
  ASSERT_EQ(serial_.Open(kPort, 0, 9600), SerialError::kNone);
  ASSERT_EQ(serial_.Send("ATM0\r\n"), SerialError::kNone);
  pty_.CloseMaster();
  EXPECT_EQ(serial_.Send("AT\r\n"), SerialError::kGone);
  EXPECT_EQ(serial_.SetDTR(false), SerialError::kGone);
  // No longer polled, so the key wait cannot spin on the hang-up.
  EXPECT_EQ(serial_.fd(), -1);
  EXPECT_FALSE(serial_.DataWaiting());
  serial_.Close();
  EXPECT_FALSE(serial_.IsOpen());
}

TEST_F(LinuxSerialTest, AHangUpSeenWhileReadingIsGone) {
  ASSERT_EQ(serial_.Open(kPort, 0, 9600), SerialError::kNone);
  int fd = serial_.fd();
  pty_.CloseMaster();
  pollfd pfd{fd, POLLIN, 0};
  ASSERT_EQ(poll(&pfd, 1, 2000), 1);
  serial_.Pump();
  EXPECT_EQ(serial_.fd(), -1);
  EXPECT_EQ(serial_.Send("AT\r\n"), SerialError::kGone);
}

TEST_F(LinuxSerialTest, AWriteTheDeviceDoesNotTakeTimesOut) {
  serial_.SetWriteTimeoutMs(200);
  ASSERT_EQ(serial_.Open(kPort, 0, 115200), SerialError::kNone);
  // Nobody reads the master: the pseudo-terminal's buffers fill up.
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(serial_.Send(std::string(1 << 20, 'A')), SerialError::kTimeout);
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(ms, 190);
  EXPECT_LT(ms, 2000);
  start = std::chrono::steady_clock::now();
  serial_.Close();
  ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  EXPECT_LT(ms, 1000);
}

}  // namespace
