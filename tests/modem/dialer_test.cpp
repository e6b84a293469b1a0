// The dialer against the fake platform: the two windows, the bytes the
// modem gets and when, the keys of a dial, the modem's answers on screen
// and the call timer in row 25.
#include "modem/dialer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state.h"
#include "modem/call_log_file.h"
#include "modem/modem.h"
#include "modem/modem_state.h"
#include "tests/modem/dial_fixture.h"
#include "window/events.h"
#include "window/win.h"

namespace {

using DialerTest = dial_testing::DialTest;

// The window as a user sees it: cells of rows 1 to 19, columns 39 to 80.
const char kReadyWithPrefix[] = R"(╔═══════════════════════════════════════╗▒
║                                       ║▒
║                 DIALER                ║▒
║                                       ║▒
║        Ready to Dial: Ann Able        ║▒
║                                       ║▒
║                                       ║▒
║  At: ATDT9,                           ║▒
║      555-0101                         ║▒
║                                       ║▒
║   Pick up the telephone handset and   ║▒
║   press the Enter key to dial.        ║▒
║                                       ║▒
║    Press the Escape key to cancel.    ║▒
║                                       ║▒
║   (Remember to hang up the handset    ║▒
║    after you complete this call.)     ║▒
╚═══════════════════════════════════════╝▒
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒
)";

const char kDialingAfterThreeSeconds[] = R"(╔═══════════════════════════════════════╗▒
║                                       ║▒
║                 DIALER                ║▒
║                                       ║▒
║                                       ║▒
║                                       ║▒
║        Now Dialing: Ann Able          ║▒
║                                       ║▒
║              At: 10:00:03             ║▒
║                                       ║▒
║         Elapsed: 00:00:03             ║▒
║                                       ║▒
║      Press any key to exit dial.      ║▒
║                                       ║▒
║ Modem Says: BUSY                      ║▒
║                                       ║▒
║                                       ║▒
╚═══════════════════════════════════════╝▒
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒
)";

void Answer(platform::FakeSerial& serial, const std::string& bytes) {
  for (unsigned char c : bytes) serial.incoming.push_back(c);
}

TEST_F(DialerTest, ControlBytesOfAnEntryShowAsGlyphs) {
  // A form feed in the name and a CR in the number, from another program's
  // file: the banner and the frame stay, the bytes show as their glyphs.
  core::State.Settings.dialPrefix = "ATDT9,";
  core::State.Directory[1] = testing_support::LoadedRecord("Ann\fAble", "555\r0101");
  std::string ready;
  fake_.before_key = [&](const std::string& key) {
    if (key == "\x1b") ready = Rows(1, 19, 39, 42);
  };
  fake_.Keys("\x1b");
  EXPECT_EQ(Dial(), Ended::kMainLoop);
  std::string want = kReadyWithPrefix;
  auto replace = [&want](const std::string& from, const std::string& to) {
    size_t at = want.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    want.replace(at, from.size(), to);
  };
  replace("║      555-0101                         ║", "║      555♪0101                         ║");
  replace("Ready to Dial: Ann Able", "Ready to Dial: Ann♀Able");
  EXPECT_EQ(ready, want);
}

TEST_F(DialerTest, ReadyThenDialingWindows) {
  core::State.Settings.dialPrefix = "ATDT9,";
  std::string ready, dialing;
  std::vector<int> attrs;
  fake_.before_key = [&](const std::string& key) {
    if (key == "\r") {
      ready = Rows(1, 19, 39, 42);
      // Banner white on blue, label yellow, name white, the three colours
      // of the instructions.
      for (auto [row, col] : {std::pair{3, 40}, {5, 48}, {5, 63}, {11, 43}, {12, 53}, {16, 43}})
        attrs.push_back(fake_.AttrAt(row, col));
    }
    if (key == "x") dialing = Rows(1, 19, 39, 42);
  };
  fake_.serial.on_send = [&](const std::string& text) {
    if (text.rfind("ATDT9,", 0) == 0) Answer(fake_.serial, "\r\nBUSY\r\n");
  };
  fake_.Keys("\r").Pause(3).Keys("x");
  EXPECT_EQ(Dial(), Ended::kMainLoop);
  EXPECT_EQ(ready, kReadyWithPrefix);
  EXPECT_EQ(attrs, (std::vector<int>{0x1F, 0x0E, 0x0F, 0x0B, 0x0F, 0x0C}));
  EXPECT_EQ(dialing, kDialingAfterThreeSeconds);
}

TEST_F(DialerTest, NameColumnAndNumberLinesForEachKindOfCall) {
  struct Case {
    const char* what;
    int entry, mode;
    std::string typed, prefix;
    int ready_col, dial_col;  // screen column of the labels
    std::string row7, row8;   // after "At: ", from window column 7
  };
  const Case cases[] = {
      {"entry without prefix: one line, blanks dropped", 1, 0, "", "", 48, 48, "555-0101", ""},
      {"X entry under a prefix, a full name", 2, 0, "", "ATDT9,", 42, 42, "1-800-555-0199", ""},
      {"keypad Enter", 1, 1, "5552255", "ATDT9,", 47, 48, "5552255", ""},
      {"keypad Tab with the prefix", 1, 2, "5552255", "ATDT9,", 47, 48, "ATDT9,", "5552255"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    core::State.Settings.dialPrefix = c.prefix;
    core::State.CurrentEntry = c.entry;
    std::string label, name, row7, row8, dial_label;
    fake_.before_key = [&](const std::string& key) {
      if (key == "\r") {
        label = Text(5, c.ready_col, 15);
        name = Text(5, c.ready_col + 15, 21);
        row7 = Text(8, 46, 30);
        row8 = Text(9, 46, 30);
      }
      if (key == "x") dial_label = Text(7, c.dial_col, 13);
    };
    fake_.Keys("\r").Keys("x");
    EXPECT_EQ(Dial(c.mode, c.typed), Ended::kMainLoop);
    EXPECT_EQ(label, "Ready to Dial: ");
    EXPECT_EQ(dial_label, "Now Dialing: ");
    auto padded = [](std::string s) { return s.resize(30, ' '), s; };
    EXPECT_EQ(row7, padded(c.row7));
    EXPECT_EQ(row8, padded(c.row8));
    std::string who = c.mode == 0 ? core::State.Directory[c.entry].name.substr(0, 21) : "Manual Dial";
    EXPECT_EQ(name.substr(0, who.find_last_not_of(' ') + 1), who.substr(0, who.find_last_not_of(' ') + 1));
  }
}

TEST_F(DialerTest, DialThenHangUpAfterTheWait) {
  // Dial at virtual time 0 (Enter at once); the dial command's wait is
  // 10 x 10 display retraces; "AT" goes out once hangupWait seconds have
  // passed since then, DTR drops and the port closes.
  struct Case {
    int wait;
    double earliest_ms, latest_ms;
  };
  for (const Case& c : {Case{10, 10079.3, 10140}, Case{3, 3079.3, 3140}, Case{0, 79.3, 140}}) {
    SCOPED_TRACE(c.wait);
    Restart();
    core::State.Settings.hangupWait = c.wait;
    fake_.Keys("\r").Pause(c.wait + 1.0).Keys("x");
    EXPECT_EQ(Dial(), Ended::kMainLoop);
    EXPECT_EQ(fake_.serial.sent, "ATDT555-0101" + std::string(22, ' ') + "\r\nAT\r\n");
    ASSERT_EQ(fake_.serial.send_times.size(), 2u);
    double gap = fake_.serial.send_times[1] - fake_.serial.send_times[0];
    EXPECT_GE(gap, c.earliest_ms);
    EXPECT_LT(gap, c.latest_ms);
    EXPECT_FALSE(fake_.serial.dtr);
    EXPECT_FALSE(fake_.serial.IsOpen());
    EXPECT_EQ(fake_.serial.opens, 1);
    EXPECT_EQ(fake_.serial.last_port, 2);
    EXPECT_EQ(fake_.serial.last_speed, 300);
    EXPECT_FALSE(fake_.ScriptDone()) << "the wait, not the key, ended the dial";
  }
}

TEST_F(DialerTest, HangUpWaitCountsAcrossMidnight) {
  Restart(23, 59, 55);
  fake_.Keys("\r").Pause(12).Keys("x");
  EXPECT_EQ(Dial(), Ended::kMainLoop);
  ASSERT_EQ(fake_.serial.send_times.size(), 2u);
  EXPECT_NEAR(fake_.serial.send_times[1] - fake_.serial.send_times[0], 10100, 60);
}

TEST_F(DialerTest, ADialWaitBeyondSixteenBitsIsAModemError) {
  // The wait after the dial command is commandDelay x 10 units: 3277 and
  // -3277 (a hand-edited CONFDAT.DAT) cannot be counted, and the dial ends
  // in the modem error with the port closed and nothing sent after it.
  for (int delay : {3277, -3277}) {
    SCOPED_TRACE(delay);
    Restart();
    core::State.Settings.commandDelay = delay;
    fake_.Keys("\r");
    EXPECT_EQ(Dial(), Ended::kSetupMenu);
    EXPECT_EQ(fake_.serial.sent, "ATDT555-0101" + std::string(22, ' ') + "\r\n");
    EXPECT_FALSE(fake_.serial.IsOpen());
    EXPECT_EQ(modem::State.CallInProgress, 0);
  }
}

TEST_F(DialerTest, KeysDuringTheDial) {
  struct Case {
    const char* what;
    std::string key;
    bool hangs_up_at_once;
  };
  const Case cases[] = {
      {"an ordinary key hangs up", "q", true},
      {"Escape hangs up", "\x1B", true},
      {"an arrow moves the window", platform::Ext(platform::kLeft), false},
      {"F1 opens the help and goes on", platform::Ext(platform::kF1), false},
      {"F10 ends the call but the modem goes on", platform::Ext(platform::kF10), false},
  };
  dir_.Write("README.DOC", "help\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    modem::State = {};
    fake_.runs.clear();
    fake_.Keys("\r").Pause(2).Key(c.key).Pause(20);
    EXPECT_EQ(Dial(), Ended::kMainLoop);
    ASSERT_EQ(fake_.serial.send_times.size(), 2u);
    double hang_up = fake_.serial.send_times[1];
    if (c.hangs_up_at_once)
      EXPECT_NEAR(hang_up, 2000, 100);
    else
      EXPECT_NEAR(hang_up, 10080, 60);
    bool ended_by_f10 = c.key == platform::Ext(platform::kF10);
    EXPECT_EQ(modem::State.CallInProgress, ended_by_f10 ? 0 : 1);
    EXPECT_EQ(modem::LogLinePending(), !ended_by_f10);
    bool help = c.key == platform::Ext(platform::kF1);
    ASSERT_EQ(fake_.runs.size(), help ? 1u : 0u);
    if (help) {
      EXPECT_EQ(fake_.runs[0].search, "\xB3Using the");
    }
  }
}

TEST_F(DialerTest, AJumpOutOfTheDialLeavesTheModemHungUp) {
  // F1 without README.DOC ends in its message and the main loop, from the
  // middle of the dial: the port is not left open with the modem dialling.
  fake_.Keys("\r").Pause(1).Ext(platform::kF1);
  EXPECT_EQ(Dial(), Ended::kMainLoop);
  EXPECT_FALSE(fake_.serial.IsOpen());
  EXPECT_FALSE(fake_.serial.dtr);
  EXPECT_EQ(fake_.serial.closes, 1);
}

TEST_F(DialerTest, ArrowsMoveTheDialWindowWithinItsBounds) {
  // Right from column 40 is refused; Left three times, Down seven times
  // stops at row 8.
  fake_.Keys("\r").Ext(platform::kRight);
  for (int i = 0; i < 3; ++i) fake_.Ext(platform::kLeft);
  for (int i = 0; i < 7; ++i) fake_.Ext(platform::kDown);
  fake_.Keys("x");
  std::string corner;
  fake_.before_key = [&](const std::string& key) {
    if (key == "x") corner = Text(7, 36, 3);
  };
  EXPECT_EQ(Dial(), Ended::kMainLoop);
  EXPECT_EQ(window::State.DlgCol, 37);
  EXPECT_EQ(window::State.DlgRow, 8);
  EXPECT_EQ(corner, "\xC9\xCD\xCD");
}

TEST_F(DialerTest, ModemAnswersStayInTheirTwentySixColumns) {
  struct Case {
    const char* what;
    std::string answer;
    std::string shown;  // window row 14 from column 14, 27 cells
  };
  const Case cases[] = {
      {"the last line of the answer", "\r\nCONNECT\r\nNO CARRIER", "NO CARRIER"},
      {"a long answer is cut", std::string(60, 'Z'), std::string(26, 'Z')},
      {"a line end leaves the last line shown", "BUSY\r\n", "BUSY"},
      {"control codes do not act on the window", std::string("\fA\bB\aC\tD", 8),
       "\xFA"
       "A\xFA"
       "B\xFA"
       "C\xFA"
       "D"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    fake_.serial.on_send = [&](const std::string& text) {
      if (text.rfind("ATD", 0) == 0) Answer(fake_.serial, c.answer);
    };
    std::string shown, label;
    fake_.before_key = [&](const std::string& key) {
      if (key == "x") {
        shown = Text(15, 53, 27);
        label = Text(15, 41, 11);
      }
    };
    fake_.Keys("\r").Pause(5).Keys("x");
    EXPECT_EQ(Dial(), Ended::kMainLoop);
    std::string expected = c.shown;
    expected.resize(26, ' ');
    EXPECT_EQ(shown, expected + "\xBA") << "the frame stays in column 79";
    EXPECT_EQ(label, "Modem Says:");
  }
}

TEST_F(DialerTest, CallTimerInRowTwentyFive) {
  struct Case {
    int log_calls, mono;
    std::string hint;
    int label_attr, time_attr, key_attr;
  };
  for (const Case& c :
       {Case{1, 0, "-End Call & Write Log", 0x0E, 0x0F, 0x0B}, Case{0, 0, "-End Call", 0x0E, 0x0F, 0x0B},
        Case{1, 1, "-End Call & Write Log", 0x07, 0x07, 0x07}}) {
    SCOPED_TRACE(c.hint);
    Restart();
    modem::State = {};
    core::State.Settings.logCalls = c.log_calls;
    core::State.MonoDisplay = c.mono;
    window::SetClockHandler(modem::CallTimer);
    window::ClockOn(true);
    std::string during, hint;
    std::vector<int> attrs;
    fake_.before_key = [&](const std::string& key) {
      if (key == "x") {
        during = Text(25, 2, 50);
        hint = Text(25, 55, 25);
        for (int col : {2, 18, 55, 59}) attrs.push_back(fake_.AttrAt(25, col));
      }
    };
    fake_.Keys("\r").Pause(4.5).Keys("x");
    EXPECT_EQ(Dial(), Ended::kMainLoop);
    EXPECT_EQ(during, " Elapsed Time:  00:00:04  Current Time:  10:00:04 ");
    EXPECT_EQ(hint.substr(0, 4 + c.hint.size()), " F10" + c.hint);
    EXPECT_EQ(attrs, (std::vector<int>{c.label_attr, c.time_attr, c.key_attr, c.time_attr}));
    // After the hang-up the call goes on: the timer still counts it.
    At(65);
    window::NextEvent({platform::EventKind::kSecond});  // the clock's next second
    EXPECT_EQ(Text(25, 2, 25), " Elapsed Time:  00:01:05 ");
    // F10 ends it; the next tick shows only the time of day.
    PressF10();
    At(66);
    window::NextEvent({platform::EventKind::kSecond});  // the clock's next second
    EXPECT_EQ(Text(25, 2, 25), std::string(25, '\xB1'));
    EXPECT_EQ(Text(25, 27, 25), " Current Time:  10:01:06 ");
    window::ClockOn(false);
  }
}

}  // namespace
