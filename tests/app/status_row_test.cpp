// Row 25 as a layer: once the clock shows, every wait of the program and
// every push to the display finds the current time there, through the held
// messages and notices of every kind, a sort and its save, a print job and
// keys typed within one second in a dialog.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "app/startup.h"
#include "core/state.h"
#include "tests/support/directory_records.h"
#include "tests/support/fake_screen.h"
#include "tests/support/forwarding_platform.h"
#include "window/date_time.h"

namespace {

using testing_support::RecordText;

// Looks at row 25 whenever the program waits or sends the display what
// changed, from the first time the clock showed on.
class ClockWatch final : public testing_support::ForwardingPlatform {
 public:
  using ForwardingPlatform::ForwardingPlatform;
  platform::Event WaitEvent(platform::EventKinds wanted, double until_ms) override {
    Look();
    return fake_.WaitEvent(wanted, until_ms);
  }
  void Flush() override {
    Look();
    fake_.Flush();
  }
  // The fake's failing saves and dial command.
  bool SaveFile(const std::string& name, const std::string& bytes) override { return fake_.SaveFile(name, bytes); }
  std::string DialCommandText() override { return fake_.DialCommandText(); }
  std::unique_ptr<platform::StartedProgram> StartProgram(const std::vector<std::string>& argv) override {
    return fake_.StartProgram(argv);
  }

  int looks = 0;
  std::set<std::string> seconds;   // the times shown while held messages were up
  std::vector<std::string> wrong;  // what row 25 showed instead of the time
  std::function<bool()> held;      // true while the case's message is up

 private:
  void Look() {
    std::string shown;
    for (int col = 27; col <= 51; ++col) shown += static_cast<char>(fake_.CharAt(25, col));
    if (looks == 0 && shown.rfind(" Current Time:  ", 0) != 0) return;
    ++looks;
    std::string now = window::TimeText();
    if (shown != " Current Time:  " + now + " ") wrong.push_back(shown + "instead of " + now);
    if (held && held()) seconds.insert(now);
  }
};

struct Case {
  const char* name;
  std::function<void(platform::FakePlatform&)> arrange;
  std::string message;  // the held message's text; empty: none held
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class StatusRowTest : public testing_support::FakeScreenTest, public ::testing::WithParamInterface<Case> {
 protected:
  StatusRowTest() : watch_(fake_) {
    platform::SetCurrent(&watch_);
    std::string file = "3\r\n";
    for (const char* name : {"Cole", "Abel", "Bess"}) file += RecordText(name, "555-0100") + "\r\n";
    dir_.Write("PHONELIS", file);
    SetUpWindows();
    app::RemoveOpeningScreen();
    core::State.NoModem = 1;
  }
  bool Shown(const std::string& text) const {
    for (int row = 1; row <= 24; ++row)
      if (fake_.RowText(row).find(text) != std::string::npos) return true;
    return false;
  }

  ClockWatch watch_;
};

TEST_P(StatusRowTest, ShowsTheCurrentTimeThroughEveryWait) {
  const Case& c = GetParam();
  c.arrange(fake_);
  watch_.held = [&] { return !c.message.empty() && Shown(c.message); };
  RunFeature([] { app::StartDirectory(); });
  EXPECT_GT(watch_.looks, 3);
  EXPECT_EQ(watch_.wrong, std::vector<std::string>{});
  // A held message of 1.6 s or more stands through a change of the second.
  if (!c.message.empty()) {
    EXPECT_GE(watch_.seconds.size(), 2u) << "the message was not seen held";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Waits, StatusRowTest,
    ::testing::Values(Case{"DiskErrorMessage",
                           [](platform::FakePlatform& f) {
                             f.fail_saves = true;
                             f.Pause(0.3).Keys("s").Pause(3);  // the sort's save fails
                           },
                           "There Has Been A Disk Error!"},
                      Case{"ModemMessage",
                           [](platform::FakePlatform& f) {
                             core::State.NoModem = 0;
                             f.serial.open_error = platform::SerialError::kBusy;
                             f.Pause(4);
                           },
                           "The Modem Is Not Responding."},
                      Case{"MemoPrinterMessage",
                           [](platform::FakePlatform& f) {
                             f.printer.fail_writes = 100;
                             f.Pause(0.3).Keys("qx").Ext(platform::kF10).Pause(3);
                           },
                           "The Printer Is Not Ready!"},
                      Case{"DialCommandExitCodeNotice",
                           [](platform::FakePlatform& f) {
                             core::State.NoModem = 0;
                             f.dial_command = "dialer {}";
                             f.program = {.starts = true, .output = "", .ends_after_ms = 700, .exit_code = 3};
                             f.Pause(0.3).Keys("\r\r").Pause(4);
                           },
                           "Ended With Code 3."},
                      Case{"SortSaveAndPrintJob",
                           [](platform::FakePlatform& f) { f.Pause(0.3).Keys("s").Pause(0.4).Keys("p\r").Pause(1); },
                           ""},
                      Case{"TwoKeysWithinASecondInADialog",
                           [](platform::FakePlatform& f) {
                             f.Pause(0.3).Keys("fab").Pause(0.5).Keys("c").Pause(1.2).Keys("\x1b").Pause(1);
                           },
                           ""}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
