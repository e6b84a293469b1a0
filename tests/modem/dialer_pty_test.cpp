// Dials through the real serial side on the real clock: a pseudo-terminal
// stands in for the modem, the test reads the bytes at its other end with
// the time they arrived, and answers like a modem.
#include <gtest/gtest.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <deque>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/state.h"
#include "modem/dialer.h"
#include "modem/modem.h"
#include "modem/modem_state.h"
#include "platform/linux/serial.h"
#include "tests/modem/dial_fixture.h"
#include "tests/support/pty.h"

namespace {

constexpr int kPort = 2;

// The Linux serial device, with each DTR change noted: a pseudo-terminal
// has no modem-control lines to look at.
class NotedSerial final : public platform::SerialPort {
 public:
  explicit NotedSerial(std::function<double()> clock) : clock_(std::move(clock)) {}
  platform::SerialError Open(int port, int irq, long speed) override { return real.Open(port, irq, speed); }
  void Close() override {
    if (real.IsOpen()) closed_at.push_back(clock_());
    real.Close();
  }
  bool IsOpen() const override { return real.IsOpen(); }
  void ClearInput() override { real.ClearInput(); }
  platform::SerialError Send(const std::string& bytes) override {
    platform::SerialError err = real.Send(bytes);
    sent_at.push_back(clock_());  // the bytes have left
    return err;
  }
  bool DataWaiting() override { return real.DataWaiting(); }
  int ReadByte() override { return real.ReadByte(); }
  platform::SerialError SetDTR(bool on) override {
    if (!on) dtr_off_at.push_back(clock_());
    return real.SetDTR(on);
  }

  platform::LinuxSerial real;
  std::vector<double> dtr_off_at, closed_at, sent_at;

 private:
  std::function<double()> clock_;
};

// The fake platform's screen with the serial device above and the real
// clock. Keys come at given times after the start; a wait blocks on the
// serial device (when it wants its bytes) 10 ms at a time.
class PtyDialPlatform final : public platform::Platform {
 public:
  explicit PtyDialPlatform(platform::FakePlatform& fake)
      : fake_(fake), serial([this] { return Ms(); }), start_(std::chrono::steady_clock::now()) {}

  double Ms() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
  }
  void KeyAt(double ms, const std::string& key) { keys_.push_back({ms, key}); }
  // The script ends, and with it the dial, this long after the start.
  double end_ms = 5000;
  // Runs at every look of a wait, after the caller's screen update.
  std::function<void()> on_poll;

  platform::VideoMemory& Video() override { return fake_.Video(); }
  void SetCursor(const platform::CursorShape& cursor) override { fake_.SetCursor(cursor); }
  bool ColorDisplay() const override { return true; }
  void Flush() override {}
  void PlainScreen(const std::string&) override {}
  void Shutdown() override {}
  platform::Event WaitEvent(platform::EventKinds wanted, double until_ms) override {
    using platform::EventKind;
    for (;;) {
      if (on_poll) on_poll();
      double now = Ms();
      if (now >= until_ms) return {EventKind::kTimer, "", 0};
      if (wanted.Has(EventKind::kKey) && !keys_.empty() && now >= keys_.front().first) {
        std::string key = keys_.front().second;
        keys_.pop_front();
        return {EventKind::kKey, key, 0};
      }
      if (wanted.Has(EventKind::kKey) && now > end_ms) throw platform::ScriptEnded{};
      if (wanted.Has(EventKind::kSerial) && serial.DataWaiting()) return {EventKind::kSerial, "", 0};
      double next = until_ms;
      if (wanted.Has(EventKind::kKey)) next = std::min({next, end_ms + 1, keys_.empty() ? next : keys_.front().first});
      pollfd fd{serial.real.fd(), POLLIN, 0};
      bool watch = wanted.Has(EventKind::kSerial) && fd.fd >= 0;
      ::poll(&fd, watch ? 1 : 0, static_cast<int>(std::clamp(next - now, 1.0, 10.0)));
    }
  }
  double MonotonicMs() override { return Ms(); }
  platform::DateTime Now() override {
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
  }
  double SecondsOfDay() override {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    double fraction = std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(t)).count();
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec + fraction;
  }
  double Random() override { return 0; }
  void Randomize(uint32_t) override {}
  platform::SerialPort& Serial() override { return serial; }
  platform::Printer& LinePrinter() override { return fake_.LinePrinter(); }
  platform::RunResult RunShell() override { return {}; }
  platform::RunResult RunViewer(const std::string&, const std::string&) override { return {}; }

 private:
  platform::FakePlatform& fake_;

 public:
  NotedSerial serial;

 private:
  std::chrono::steady_clock::time_point start_;
  std::deque<std::pair<double, std::string>> keys_;
};

class DialOnPty : public dial_testing::DialTest {
 protected:
  DialOnPty() {
    core::State.Settings.comPort = kPort;
    pty_.UseAsPort(kPort);
  }
  ~DialOnPty() override { platform::SetCurrent(&fake_); }

  testing_support::Pty pty_;
};

TEST_F(DialOnPty, BytesSentAndTheHangUpAfterTheWait) {
  struct Case {
    const char* what;
    int mode, entry;
    std::string typed, prefix;
    int method, wait;
    std::string dial_line;
  };
  const std::string blanks22(22, ' ');
  const Case cases[] = {
      {"entry, no prefix, tone", 0, 1, "", "", 1, 1, "ATDT555-0101" + blanks22},
      {"entry, no prefix, pulse", 0, 1, "", "", 2, 1, "ATDP555-0101" + blanks22},
      {"entry with the prefix, which decides tone or pulse", 0, 1, "", "ATDT9,", 2, 2, "ATDT9,555-0101" + blanks22},
      {"X number: no prefix, the dial method", 0, 2, "", "ATDT9,", 2, 1, "ATDP1-800-555-0199" + std::string(15, ' ')},
      {"keypad Enter: never the prefix", 1, 1, "5552255", "ATDT9,", 1, 1, "ATDT5552255"},
      {"keypad Tab: with the prefix", 2, 1, "5552255", "ATDT9,", 1, 1, "ATDT9,5552255"},
      {"hang-up wait 0: on the first pass", 0, 1, "", "", 1, 0, "ATDT555-0101" + blanks22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PtyDialPlatform real(fake_);
    platform::SetCurrent(&real);
    modem::State = {};
    core::State.Settings.dialPrefix = c.prefix;
    core::State.Settings.dialMethod = c.method;
    core::State.Settings.hangupWait = c.wait;
    core::State.CurrentEntry = c.entry;
    real.KeyAt(0, "\r");
    real.end_ms = c.wait * 1000 + 3000;
    pty_.StartRecording(false);
    EXPECT_EQ(Dial(c.mode, c.typed), Ended::kMainLoop);
    auto lines = pty_.StopRecording();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, c.dial_line + "\r\n");
    EXPECT_EQ(lines[1].text, "AT\r\n");
    // The dial command's wait (100 retraces, 79 ms), then hangupWait
    // seconds: the loop wakes when the wait ends. The sends' own times
    // show the least; the reader, which notes a line when it wakes, the
    // most, with room for a busy machine.
    ASSERT_EQ(real.serial.sent_at.size(), 2u);
    EXPECT_GE(real.serial.sent_at[1] - real.serial.sent_at[0], c.wait * 1000 + 79 - 1);
    double gap = lines[1].at_ms - lines[0].at_ms;
    EXPECT_LT(gap, c.wait * 1000 + 79 + 300);
    // DTR drops after "AT" and its 300-retrace wait (238 ms), again 450
    // retraces (357 ms) later, and the port closes. Never sooner; later by
    // as much as a busy machine makes a wake-up late.
    ASSERT_EQ(real.serial.dtr_off_at.size(), 2u);
    const double first_drop = real.serial.dtr_off_at[0] - real.serial.sent_at[1];
    const double second_drop = real.serial.dtr_off_at[1] - real.serial.dtr_off_at[0];
    EXPECT_GE(first_drop, 238 - 1);
    EXPECT_LT(first_drop, 238 + 500);
    EXPECT_GE(second_drop, 357 - 1);
    EXPECT_LT(second_drop, 357 + 500);
    ASSERT_EQ(real.serial.closed_at.size(), 1u);
    EXPECT_FALSE(real.serial.IsOpen());
    platform::SetCurrent(&fake_);
  }
}

TEST_F(DialOnPty, ModemAnswerReachesTheDialWindow) {
  PtyDialPlatform real(fake_);
  platform::SetCurrent(&real);
  core::State.Settings.hangupWait = 2;
  real.KeyAt(0, "\r");
  real.KeyAt(1500, "x");
  std::atomic<double> answered_ms{0};
  double shown_ms = 0;
  real.on_poll = [&] {
    if (shown_ms == 0 && Text(15, 53, 4) == "BUSY") shown_ms = real.Ms();
  };
  std::thread modem([&] {
    pty_.Read(36);  // the dial line
    // Answer once the dial loop runs, after the dial command's wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    answered_ms = real.Ms();
    pty_.Write("\r\nRINGING\r\nBUSY");
  });
  EXPECT_EQ(Dial(), Ended::kMainLoop);
  modem.join();
  ASSERT_GT(shown_ms, 0) << "the answer never showed";
  // Fifteen bytes, one a pass: they arrive together and none waits for the
  // next poll's timeout.
  std::printf("modem answer on screen after %.1f ms\n", shown_ms - answered_ms);
  EXPECT_LT(shown_ms - answered_ms, 50);
}

}  // namespace
