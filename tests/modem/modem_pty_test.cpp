// The set-up conversation through the real serial side: a pseudo-terminal
// stands in for the modem, the test reads its other end and sees the
// bytes, the line settings and, on the real clock, the waits.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/settings.h"
#include "core/state.h"
#include "modem/modem.h"
#include "modem/modem_control.h"
#include "platform/linux/serial.h"
#include "tests/support/fake_screen.h"
#include "tests/support/forwarding_platform.h"
#include "tests/support/pty.h"

namespace {

constexpr double kUnitMs = 25.0 / 31.5;
constexpr int kPort = 2;

// The fake platform's screen and keys with the Linux serial device and
// real sleeps; only the modem message's hold of 2.4 s is noted instead of
// slept, to keep the failure cases quick.
class RealSerialPlatform final : public testing_support::ForwardingPlatform {
 public:
  using ForwardingPlatform::ForwardingPlatform;

  // A pause (a wait that takes no keys) is slept on the real clock.
  platform::Event WaitEvent(platform::EventKinds wanted, double until_ms) override {
    if (wanted.Has(platform::EventKind::kKey) || until_ms == platform::kNoDeadline)
      return ForwardingPlatform::WaitEvent(wanted, until_ms);
    double ms = until_ms - fake_.MonotonicMs();
    if (ms >= 2000)
      held_ms += ms;
    else
      std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms));
    fake_.SleepMs(ms);
    return {platform::EventKind::kTimer, "", 0};
  }
  platform::SerialPort& Serial() override { return serial; }

  // The Linux serial device, with the time each send returned (its bytes
  // had left) on the clock given.
  class TimedSerial final : public platform::SerialPort {
   public:
    platform::SerialError Open(int port, int irq, long speed) override { return real.Open(port, irq, speed); }
    void Close() override { real.Close(); }
    bool IsOpen() const override { return real.IsOpen(); }
    void ClearInput() override { real.ClearInput(); }
    platform::SerialError Send(const std::string& bytes) override {
      platform::SerialError err = real.Send(bytes);
      if (clock) sent_ms.push_back(clock());
      return err;
    }
    bool DataWaiting() override { return real.DataWaiting(); }
    int ReadByte() override { return real.ReadByte(); }
    platform::SerialError SetDTR(bool on) override { return real.SetDTR(on); }

    platform::LinuxSerial real;
    std::function<double()> clock;
    std::vector<double> sent_ms;
  };
  TimedSerial serial;
  double held_ms = 0;
};

class ModemOnPty : public testing_support::FakeScreenTest {
 protected:
  ModemOnPty() : real_(fake_) {
    platform::SetCurrent(&real_);
    SetUpWindows();
    core::State.Settings = core::SettingsRecord{};
    core::State.Settings.comPort = kPort;
    core::State.NoModem = 0;
    pty_.UseAsPort(kPort);
    real_.serial.clock = [this] { return pty_.MsSinceStart(); };
  }
  ~ModemOnPty() override {
    real_.serial.Close();
    core::State.Settings = core::SettingsRecord{};
  }

  Ended SetUp(modem::AfterSetUp action, bool hangUpOnly = false) {
    return RunFeature([&] { modem::ModemSetUp(action, hangUpOnly); });
  }

  RealSerialPlatform real_;
  testing_support::Pty pty_;
};

// Processor time this thread has used, in ms.
double ThreadCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

std::string Joined(const std::vector<testing_support::Pty::Line>& lines) {
  std::string all;
  for (const auto& line : lines) all += line.text;
  return all;
}

TEST_F(ModemOnPty, FullSetUpWithItsWaits) {
  core::State.Settings.speakerVolume = 2;
  core::State.Settings.modemSetup = "";
  core::State.Settings.modemSpeed = 2400;
  // A modem that answers every line: the answers are never read.
  pty_.StartRecording(true);
  double start = pty_.MsSinceStart();
  double cpu_start = ThreadCpuMs();
  EXPECT_EQ(SetUp(modem::AfterSetUp::kFirstPass), Ended::kReturned);
  double end = pty_.MsSinceStart();
  // The waits sleep: 1.2 s of conversation costs next to no processor time.
  double cpu_ms = ThreadCpuMs() - cpu_start;
  std::printf("processor time during the set-up: %.2f ms\n", cpu_ms);
  EXPECT_LT(cpu_ms, 200) << "a wait that spins takes the whole 1.2 s";
  auto lines = pty_.StopRecording();
  ASSERT_EQ(Joined(lines), "ATM1L2\r\n\r\nAT\r\n");
  ASSERT_EQ(lines.size(), 3u);
  // Measured against commandDelay 10 x 30, 45, 45, 30 units, from the
  // times the sends returned: the reader's times, which it notes when it
  // wakes, run late on a busy machine.
  const auto& sent = real_.serial.sent_ms;
  ASSERT_EQ(sent.size(), 3u);
  const double want[] = {300 * kUnitMs, 450 * kUnitMs, 450 * kUnitMs, 300 * kUnitMs};
  const double got[] = {sent[0] - start, sent[1] - sent[0], sent[2] - sent[1], end - sent[2]};
  for (int i = 0; i < 4; ++i) {
    std::printf("wait %d: %.2f ms (commandDelay x units: %.2f ms)\n", i + 1, got[i], want[i]);
    EXPECT_GE(got[i], want[i] - 2) << "wait " << i + 1;
    EXPECT_LE(got[i], want[i] + 150) << "wait " << i + 1 << " (room for a late wake-up on a busy machine)";
  }
  EXPECT_FALSE(real_.serial.IsOpen());
  // The line settings the conversation used were given back.
  termios after = pty_.SlaveSettings();
  EXPECT_NE(after.c_lflag & ICANON, 0u);
}

TEST_F(ModemOnPty, LineSettingsDuringTheConversation) {
  core::State.Settings.modemSpeed = 9600;
  core::State.Settings.commandDelay = 1;
  termios during{};
  bool seen = false;
  // Read the settings while the first line arrives.
  std::thread watcher([&] {
    if (pty_.Read(4, 3000).size() == 4) {
      during = pty_.SlaveSettings();
      seen = true;
    }
  });
  EXPECT_EQ(SetUp(modem::AfterSetUp::kFirstPass), Ended::kReturned);
  watcher.join();
  ASSERT_TRUE(seen);
  EXPECT_EQ(cfgetospeed(&during), B9600);
  EXPECT_EQ(during.c_cflag & (CSIZE | PARENB | CSTOPB | CRTSCTS | CLOCAL), static_cast<tcflag_t>(CS8 | CLOCAL));
  EXPECT_EQ(during.c_lflag & (ICANON | ECHO), 0u);
}

TEST_F(ModemOnPty, HangUpKeySendsOnlyAT) {
  core::State.Settings.commandDelay = 2;
  pty_.StartRecording(false);
  EXPECT_EQ(SetUp(modem::AfterSetUp::kMainLoop, true), Ended::kMainLoop);
  EXPECT_EQ(Joined(pty_.StopRecording()), "AT\r\n");
}

TEST_F(ModemOnPty, AModemAnsweringGarbageIsNoError) {
  core::State.Settings.commandDelay = 2;
  pty_.Write(std::string("\xFF\x00\x1B[2J+++", 9));  // waiting before the open: cleared
  std::thread noise([&] {
    for (int i = 0; i < 20; ++i) {
      pty_.Write("\x07\xFE garbage \r");
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  EXPECT_EQ(SetUp(modem::AfterSetUp::kFirstPass), Ended::kReturned);
  noise.join();
  EXPECT_NE(pty_.ReadQuiet(50).find("AT\r\n"), std::string::npos);
}

TEST_F(ModemOnPty, FailuresLandInTheSetupMenu) {
  core::State.Settings.commandDelay = 2;
  // A port locked by another program.
  int holder = open(pty_.slave_path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(SetUp(modem::AfterSetUp::kFirstPass), Ended::kSetupMenu);
  close(holder);
  // A device that does not exist.
  core::State.Settings.comPort = 3;
  setenv("RINGLORE_COM3", "/nonexistent/ttyACM9", 1);
  EXPECT_EQ(SetUp(modem::AfterSetUp::kFirstPass), Ended::kSetupMenu);
  unsetenv("RINGLORE_COM3");
  // A port number outside 1 to 4 from a hand-edited file.
  core::State.Settings.comPort = 7;
  EXPECT_EQ(SetUp(modem::AfterSetUp::kFirstPass), Ended::kSetupMenu);
  EXPECT_FALSE(real_.serial.IsOpen());
  EXPECT_EQ(pty_.ReadQuiet(20), "");
  // Each time after the message.
  EXPECT_NEAR(real_.held_ms, 3 * 3000 * kUnitMs, 1e-6);
}

TEST_F(ModemOnPty, TheFarEndClosingMidConversation) {
  core::State.Settings.commandDelay = 5;
  // The modem goes away once the speaker command has come.
  std::thread far_end([&] {
    pty_.Read(8, 3000);
    pty_.CloseMaster();
  });
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(SetUp(modem::AfterSetUp::kFirstPass), Ended::kSetupMenu);
  far_end.join();
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  EXPECT_FALSE(real_.serial.IsOpen());
  EXPECT_NEAR(real_.held_ms, 3000 * kUnitMs, 1e-6);
  // Only the waits before the failure: no write timeout.
  EXPECT_LT(ms, (150 + 225) * kUnitMs + 500);
}

}  // namespace
