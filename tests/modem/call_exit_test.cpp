// The whole program in-process: a call still in progress when the program
// ends, by Escape or by a terminating signal, gets its log line finished.
#include <gtest/gtest.h>

#include <string>

#include "app/startup.h"
#include "core/directory.h"
#include "core/settings.h"
#include "core/state.h"
#include "modem/call_log.h"
#include "modem/modem.h"
#include "modem/modem_state.h"
#include "tests/modem/dial_fixture.h"
#include "tests/support/fake_screen.h"

namespace {

class CallAtExit : public testing_support::FakeScreenTest {
 protected:
  CallAtExit() { Reset(); }
  ~CallAtExit() override { Reset(); }
  static void Reset() {
    core::State.Settings = core::SettingsRecord{};
    core::State.StartupModemFlag = false;
    modem::State = {};
    core::State.MonoDisplay = core::State.NoModem = false;
    core::State.ForcedIrq = 0;
  }
};

TEST_F(CallAtExit, PendingLineIsFinishedOnEveryWayOut) {
  struct Case {
    const char* what;
    bool signal;  // else Escape on the main screen after the hang-up
  };
  for (const Case& c : {Case{"a signal in the middle of the dial", true}, Case{"Escape after the hang-up", false}}) {
    SCOPED_TRACE(c.what);
    testing_support::TempDir dir;
    dir.Write("PHONELIS", "1\r\n" + testing_support::RecordText("Ann Able", "555-0101") + "\r\n");
    platform::FakePlatform fake;
    platform::SetCurrent(&fake);
    testing_support::ResetWindowLibrary();
    Reset();
    fake.random_values = {0.0};  // the opening screen's key is B
    fake.before_key = [&](const std::string& key) {
      if (key == "!") throw platform::Terminated{15};
    };
    // B leaves the opening screen; Enter on entry 1, Enter to dial; then
    // either the signal while dialling or a key to hang up and Escape.
    fake.Keys("b").Pause(1).Keys("\r").Keys("\r").Pause(5);
    if (c.signal)
      fake.Keys("!");
    else
      fake.Keys("q").Pause(5).Key("\x1B");
    EXPECT_EQ(app::Run(""), 0);
    EXPECT_TRUE(fake.shut_down);
    EXPECT_FALSE(fake.serial.IsOpen());
    EXPECT_FALSE(fake.serial.dtr);
    std::string log = dir.Read("DIALLOG.LOG");
    ASSERT_EQ(log.substr(0, modem::CallLogHeader().size()), modem::CallLogHeader());
    std::string line = log.substr(modem::CallLogHeader().size());
    // Started at 10:00 after the opening screen; ended 5 s later, or 10 s
    // later after the hang-up and the pause on the main screen.
    ASSERT_EQ(line.size(), 81u) << line;
    EXPECT_EQ(line.substr(0, 65), "Ann Able                #555-0101            12-22-2026    10:00:") << line;
    EXPECT_EQ(line.substr(67, 4), "    ");
    std::string elapsed = line.substr(71, 8);
    EXPECT_GE(elapsed, c.signal ? "00:00:05" : "00:00:10") << line;
    EXPECT_LE(elapsed, c.signal ? "00:00:06" : "00:00:11") << line;
    EXPECT_EQ(line.substr(79), "\r\n");
    platform::SetCurrent(&fake_);
  }
}

}  // namespace
