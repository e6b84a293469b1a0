// Dialing through RINGLORE_DIALER against the fake platform: the command's
// words, no serial port in any conversation, its output in the dial
// window, a command that cannot start or that fails, and RINGLORE_HANGUP
// at F10 and H.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state.h"
#include "modem/call_log.h"
#include "modem/call_log_file.h"
#include "modem/dial_by_command.h"
#include "modem/modem.h"
#include "modem/modem_state.h"
#include "tests/modem/dial_fixture.h"
#include "tests/support/directory_records.h"
#include "tests/support/has.h"
#include "window/control.h"
#include "window/win.h"

namespace {

using testing_support::Has;
using Words = std::vector<std::string>;

// Runs the dialing code against the fake platform in `fake_`. A test queues keys and pauses and
// sets what the fake program will do, then runs the feature through Dial(), RunFeature() or
// PressF10(). It then checks three results: the words of each program start in `fake_.started`,
// the text left in window 1, and DIALLOG.LOG in `dir_`. `modem::State` and the pending log line
// carry a call from Dial() over to a later F10 or H, so the order of those steps matters.
class DialByCommand : public dial_testing::DialTest {
 protected:
  DialByCommand() {
    Restart();
    // The dialed number takes the place of {}, so 5550101 gives the three words dial, --to and
    // 5550101.
    fake_.dial_command = "dial --to {}";
  }
  // Window 1 as it was last drawn, shown again.
  std::string Window1Row(int row) {
    // This changes the fake screen, so call it only after the feature has returned and other
    // screen text has been read.
    window::WinHide(1, 0);
    window::WinRefresh();
    return fake_.RowText(row);
  }
  std::string Log() const { return dir_.Read("DIALLOG.LOG"); }
  void ExpectNoSerialUse() const {
    EXPECT_EQ(fake_.serial.opens, 0);
    EXPECT_EQ(fake_.serial.sent, "");
  }
};

TEST_F(DialByCommand, TheCommandDialsWithoutTheSerialPort) {
  // Only the part after the modem's command letters reaches the command: ATDT is dropped and "9,"
  // goes in front of 5550101.
  core::State.Settings.dialPrefix = "ATDT9,";
  // Longer than the pause of 2 below, so the key closes the window and not the wait.
  core::State.Settings.hangupWait = 5;
  // Two lines, the second without a line end: the window must show the last one even though it is
  // unfinished.
  fake_.program.output = "Calling\r\n9,5550101 now";
  std::string dialing;
  // The x closes the dial window, so its text has to be taken just before that key is delivered.
  fake_.before_key = [&](const std::string& key) {
    if (key == "x") dialing = Text(15, 39, 41);
  };
  fake_.Keys("\r").Pause(2).Keys("x");
  EXPECT_EQ(Dial(), Ended::kMainLoop);
  ASSERT_EQ(fake_.started.size(), 1u);
  EXPECT_EQ(fake_.started[0].argv, (Words{"dial", "--to", "9,5550101"}));
  // Its output lines stand where the modem's answers do.
  EXPECT_EQ(dialing, "\xBA Modem Says: 9,5550101 now             \xBA");
  ExpectNoSerialUse();
  // The key closed the window; the command, still running, was let go.
  EXPECT_TRUE(fake_.started[0].let_go);
  EXPECT_TRUE(fake_.started[0].running_at_let_go);
  EXPECT_TRUE(modem::State.CallInProgress);
  EXPECT_TRUE(modem::LogLinePending());
  // The log line of a modem call.
  PressF10();
  // The log keeps the number as listed, 555-0101, without the prefix the command was given. The
  // elapsed time is the 2 seconds of the pause.
  EXPECT_EQ(Log(), modem::CallLogHeader() +
                       modem::CallLogLineStart(false, "Ann Able             ", "555-0101" + std::string(9, ' '),
                                               "12-22-2026", "10:00:00") +
                       modem::CallLogLineEnd("00:00:02"));
}

TEST_F(DialByCommand, TheWindowClosesAtTheHangUpWait) {
  // The wait of 3 runs out inside the pause of 5, so the x is never read. The command's own end
  // after 1 second does not close the window.
  core::State.Settings.hangupWait = 3;
  fake_.program.ends_after_ms = 1000;  // ends well before
  fake_.Keys("\r").Pause(5).Keys("x");
  EXPECT_EQ(Dial(), Ended::kMainLoop);
  EXPECT_FALSE(fake_.ScriptDone()) << "the wait, not the key, closed the window";
  ASSERT_EQ(fake_.started.size(), 1u);
  EXPECT_EQ(fake_.started[0].argv, (Words{"dial", "--to", "5550101"}));
  EXPECT_FALSE(fake_.started[0].running_at_let_go);
  EXPECT_TRUE(modem::State.CallInProgress) << "an exit code of 0 is no failure";
  ExpectNoSerialUse();
}

TEST_F(DialByCommand, ACommandThatCannotStartIsNamedAndNothingIsLogged) {
  fake_.dial_command = "/opt/phone/dial {tel}";
  fake_.program.starts = false;
  fake_.Keys("\r");
  EXPECT_EQ(Dial(), Ended::kMainLoop);
  ASSERT_EQ(fake_.started.size(), 1u);
  // {tel} gives the number with tel: in front. The attempt is recorded in `started` even though
  // the start fails.
  EXPECT_EQ(fake_.started[0].argv, (Words{"/opt/phone/dial", "tel:5550101"}));
  EXPECT_TRUE(Has(Window1Row(8), "  The Dial Command /opt/phone/dial Cannot Be Started.  ")) << Window1Row(8);
  EXPECT_FALSE(modem::State.CallInProgress);
  EXPECT_FALSE(dir_.Exists("DIALLOG.LOG"));
  ExpectNoSerialUse();
}

TEST_F(DialByCommand, ANumberWithNothingToDialStartsNothing) {
  // Dashes and blanks leave no digit to dial, so the call stops before any program is started.
  core::State.Directory[1] = testing_support::LoadedRecord("Dash", "--- ---");
  fake_.Keys("\r");
  EXPECT_EQ(Dial(), Ended::kMainLoop);
  EXPECT_TRUE(fake_.started.empty());
  EXPECT_TRUE(Has(Window1Row(8), "The Number Has Nothing To Dial.")) << Window1Row(8);
  EXPECT_FALSE(modem::State.CallInProgress);
  EXPECT_FALSE(dir_.Exists("DIALLOG.LOG"));
  ExpectNoSerialUse();
}

TEST_F(DialByCommand, ACommandThatFailsEndsTheCallWithItsCode) {
  struct Case {
    int code;
    std::string message;
  };
  // An exit code of -1 stands for an end by a signal and gets its own message.
  for (const Case& c : {Case{1, "The Dial Command dial Ended With Code 1."},
                        Case{-1, "The Dial Command dial Was Ended By A Signal."}}) {
    SCOPED_TRACE(c.code);
    // Both cases share one fixture, so the screen, call state, log and list of starts are reset
    // for each.
    Restart();
    modem::State = {};
    // A log that already exists, even empty, gets no header, so the file ends up as exactly one
    // line of 81 characters.
    dir_.Write("DIALLOG.LOG", "");
    fake_.started.clear();
    // The failure comes after 1500 ms, which the log counts as 1 whole second, long before the
    // pause of 8 is over.
    fake_.program = {.starts = true, .output = "no phone found\n", .ends_after_ms = 1500, .exit_code = c.code};
    fake_.Keys("\r").Pause(8).Keys("x");
    EXPECT_EQ(Dial(), Ended::kMainLoop);
    EXPECT_TRUE(Has(Window1Row(8), c.message)) << Window1Row(8);
    EXPECT_FALSE(fake_.ScriptDone()) << "the call ended at once, not at the key";
    EXPECT_FALSE(modem::State.CallInProgress);
    EXPECT_FALSE(modem::LogLinePending());
    std::string log = Log();
    ASSERT_EQ(log.size(), 81u) << log;
    EXPECT_EQ(log.substr(0, 25), "Ann Able                #");
    EXPECT_EQ(log.substr(71), "00:00:01\r\n") << "finished as F10 finishes it";
    ASSERT_EQ(fake_.started.size(), 1u);
    EXPECT_TRUE(fake_.started[0].let_go);
  }
}

TEST_F(DialByCommand, TheKeypadsNumberIsDialled) {
  // The letters become keypad digits, C and A to 2 and L to 5, so 555-CALL is 5552255. The first
  // Enter takes the number, the second confirms the dial.
  fake_.Keys("555-CALL\r\r").Keys("x");
  EXPECT_EQ(RunFeature([] { modem::ManualDialKeypad(); }), Ended::kMainLoop);
  ASSERT_EQ(fake_.started.size(), 1u);
  EXPECT_EQ(fake_.started[0].argv, (Words{"dial", "--to", "5552255"}));
  ExpectNoSerialUse();
}

TEST_F(DialByCommand, SetUpAndHLeaveThePortAloneAndHRunsTheHangUpCommand) {
  for (bool hangUpOnly : {false, true})
    EXPECT_EQ(RunFeature([&] { modem::ModemSetUp(modem::AfterSetUp::kMainLoop, hangUpOnly); }), Ended::kMainLoop);
  // On the first pass, set-up returns to its caller instead of going to the main loop.
  EXPECT_EQ(RunFeature([] { modem::ModemSetUp(modem::AfterSetUp::kFirstPass, false); }), Ended::kReturned);
  EXPECT_TRUE(fake_.started.empty()) << "no hang-up command is set";
  fake_.hangup_command = "adb shell input keyevent KEYCODE_ENDCALL";
  EXPECT_EQ(RunFeature([] { modem::ModemSetUp(modem::AfterSetUp::kMainLoop, true); }), Ended::kMainLoop);
  ASSERT_EQ(fake_.started.size(), 1u);
  EXPECT_EQ(fake_.started[0].argv, (Words{"adb", "shell", "input", "keyevent", "KEYCODE_ENDCALL"}));
  EXPECT_TRUE(fake_.started[0].let_go);
  ExpectNoSerialUse();
}

TEST_F(DialByCommand, HBeforeAnyDialLeavesOutTheWordsOfTheNumber) {
  // Before a dial there is no number, so a word holding a placeholder is dropped whole, --number=
  // included, while "now" stays.
  fake_.hangup_command = "hang-up --number={} {tel} now";
  EXPECT_EQ(RunFeature([] { modem::ModemSetUp(modem::AfterSetUp::kMainLoop, true); }), Ended::kMainLoop);
  fake_.Keys("\r").Keys("x");
  EXPECT_EQ(Dial(), Ended::kMainLoop);
  EXPECT_EQ(RunFeature([] { modem::ModemSetUp(modem::AfterSetUp::kMainLoop, true); }), Ended::kMainLoop);
  ASSERT_EQ(fake_.started.size(), 3u);
  EXPECT_EQ(fake_.started[0].argv, (Words{"hang-up", "now"}));
  // Start 0 is the first H, start 1 the dial and start 2 the second H, which now has the dialed
  // number to fill in.
  EXPECT_EQ(fake_.started[2].argv, (Words{"hang-up", "--number=5550101", "tel:5550101", "now"}));
}

TEST_F(DialByCommand, FTenEndsTheCallOnThePhone) {
  fake_.hangup_command = "hang-up {tel}";
  // F10 without a call must not run the hang-up command.
  PressF10();
  EXPECT_TRUE(fake_.started.empty()) << "no call in progress";
  fake_.Keys("\r").Keys("x");
  EXPECT_EQ(Dial(), Ended::kMainLoop);
  PressF10();
  ASSERT_EQ(fake_.started.size(), 2u);
  EXPECT_EQ(fake_.started[1].argv, (Words{"hang-up", "tel:5550101"}));
  EXPECT_FALSE(modem::State.CallInProgress);
  EXPECT_FALSE(modem::LogLinePending());
}

TEST_F(DialByCommand, AHangUpCommandThatCannotStartIsNamedAfterTheLogLine) {
  fake_.hangup_command = "/missing/hang-up";
  fake_.Keys("\r").Keys("x");
  EXPECT_EQ(Dial(), Ended::kMainLoop);
  // Set only after the dial, so that the call itself starts and just the hang-up fails.
  fake_.program.starts = false;
  EXPECT_EQ(RunFeature([&] { PressF10(); }), Ended::kMainLoop);
  EXPECT_TRUE(Has(Window1Row(8), "The Hang-Up Command /missing/hang-up Cannot Be Started.")) << Window1Row(8);
  EXPECT_FALSE(modem::LogLinePending());
  // One header and one full line of 81 characters: the failed hang-up does not keep the call's
  // line from being finished.
  EXPECT_EQ(Log().size(), modem::CallLogHeader().size() + 81);
}

TEST_F(DialByCommand, TheNoModemSwitchWins) {
  core::State.NoModem = true;
  EXPECT_FALSE(modem::DialsByCommand());
  core::State.NoModem = false;
  EXPECT_TRUE(modem::DialsByCommand());
  fake_.dial_command = " \t";
  EXPECT_FALSE(modem::DialsByCommand()) << "a command of blanks names nothing";
}

}  // namespace
