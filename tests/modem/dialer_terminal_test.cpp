// The built program in a real terminal (an 80 x 25 tmux pane) with a
// pseudo-terminal as its modem, which answers every line: Enter on an
// entry, Enter to dial, the modem's answers in the dial window, the hang-up
// after the wait, the call timer in row 25, F10 and the line in
// DIALLOG.LOG.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "core/settings.h"
#include "modem/call_log.h"
#include "tests/support/directory_records.h"
#include "tests/support/fake_screen.h"
#include "tests/support/has.h"
#include "tests/support/pty.h"
#include "tests/support/tmux.h"

namespace {

using Clock = std::chrono::steady_clock;
using testing_support::Has;
using testing_support::TmuxPane;

class DialerTerminalTest : public ::testing::Test {
 protected:
  // The program in the temporary directory with the pseudo-terminal as COM2.
  testing_support::TmuxOptions Options() const {
    testing_support::TmuxOptions options;
    options.dir = dir_.path();
    options.env = {"TERM=xterm-256color", "RINGLORE_COM2=" + pty_.slave_path()};
    return options;
  }

  testing_support::TempDir dir_;
  testing_support::Pty pty_;
};

TEST_F(DialerTerminalTest, DialHangUpF10AndTheLog) {
  dir_.Write("PHONELIS", testing_support::FileOf({testing_support::Record("Ann Able", "555-0101")}));
  core::SettingsRecord settings;
  settings.hangupWait = 4;
  dir_.Write("CONFDAT.DAT", core::FormatSettings(settings));
  pty_.StartRecording(true);
  TmuxPane pane(Options());
  std::string capture;
  ASSERT_TRUE(pane.OpenMainScreen(20, &capture, "Ann Able")) << capture;

  pane.SendKeys("Enter");
  ASSERT_TRUE(pane.WaitForText("Ready to Dial: Ann Able")) << pane.Capture();
  pane.SendKeys("Enter");
  ASSERT_TRUE(pane.WaitForText("Now Dialing: Ann Able")) << pane.Capture();
  // The modem's "OK" to the dial command, then an answer of its own; the
  // dialer takes a byte a pass and shows each at once.
  ASSERT_TRUE(pane.WaitForText("Modem Says: OK", 10)) << pane.Capture();
  pty_.Write("\r\nNO CARRIER");
  auto written = Clock::now();
  ASSERT_TRUE(pane.WaitForText("Modem Says: NO CARRIER", 20)) << pane.Capture();
  // Read at the clock's pace, a byte a second, they would take ten.
  double shown_ms = std::chrono::duration<double, std::milli>(Clock::now() - written).count();
  EXPECT_LT(shown_ms, 5000) << "ten bytes, one a pass, must not wait for the clock";
  EXPECT_TRUE(Has(TmuxPane::Row(pane.Capture(), 25), "Elapsed Time:  00:00:0")) << pane.Capture();

  // After the wait the modem lets go; the call goes on with its timer.
  ASSERT_TRUE(pane.WaitFor(
      [](const std::string& c) { return !Has(c, "Now Dialing") && Has(TmuxPane::Row(c, 4), "Ann Able"); }, 10))
      << pane.Capture();
  ASSERT_TRUE(pane.WaitFor([](const std::string& c) {
    std::string row = TmuxPane::Row(c, 25);
    return Has(row, "Elapsed Time:") && Has(row, "F10-End Call & Write Log") && Has(row, "Current Time:");
  })) << pane.Capture();
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  pane.SendKeys("F10");
  ASSERT_TRUE(pane.WaitFor([](const std::string& c) {
    std::string row = TmuxPane::Row(c, 25);
    return !Has(row, "Elapsed Time:") && !Has(row, "F10") && Has(row, "Current Time:");
  })) << pane.Capture();

  std::string log = dir_.Read("DIALLOG.LOG");
  std::string header = modem::CallLogHeader();
  ASSERT_EQ(log.substr(0, header.size()), header);
  std::string line = log.substr(header.size());
  ASSERT_EQ(line.size(), 81u) << line;
  EXPECT_EQ(line.substr(0, 45), "Ann Able                #555-0101            ");
  EXPECT_EQ(line.substr(55, 4), "    ");
  EXPECT_EQ(line.substr(67, 4), "    ");
  std::string elapsed = line.substr(71, 8);
  EXPECT_GE(elapsed, "00:00:05") << line;
  EXPECT_LE(elapsed, "00:00:15") << line;  // room for a busy machine
  EXPECT_EQ(line.substr(79), "\r\n");

  pane.SendKeys("Escape");
  EXPECT_EQ(pane.WaitForExit(), 0) << pane.Capture();

  // The modem got the set-up, the dial and, after the wait, "AT".
  auto lines = pty_.StopRecording();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].text, "ATM1L3\r\n");
  EXPECT_EQ(lines[1].text, "\r\n");
  EXPECT_EQ(lines[2].text, "AT\r\n");
  EXPECT_EQ(lines[3].text, "ATDT555-0101" + std::string(22, ' ') + "\r\n");
  EXPECT_EQ(lines[4].text, "AT\r\n");
  EXPECT_GE(lines[4].at_ms - lines[3].at_ms, 4079 - 5);
  EXPECT_LT(lines[4].at_ms - lines[3].at_ms, 4600);
}

}  // namespace
