// The dialer against the fake platform: the two windows, the bytes the
// modem gets and when, the modem's answers on screen, the call timer, F10,
// the call log's lines, and the ways a dial can fail.
#include "modem/dialer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/directory.h"
#include "app/features.h"
#include "app/startup.h"
#include "app/startup_flags.h"
#include "modem/call_log.h"
#include "modem/call_log_file.h"
#include "modem/call_timer.h"
#include "modem/settings.h"
#include "tests/support/fake_screen.h"
#include "window/dialog.h"
#include "window/helpers.h"
#include "window/win.h"

namespace {

using app::Directory;

std::string Entry(const std::string& name, const std::string& number) {
  std::string r = name;
  r.resize(21, ' ');
  r += number;
  r.resize(89, ' ');
  return r + "\r";
}

const std::string kAnnLine = "Ann Able                #555-0101            12-22-2026    ";

class DialerTest : public testing_support::FakeScreenTest {
 protected:
  DialerTest() {
    SetUpWindows();
    app::RemoveOpeningScreen();
    app::AllocateDirectory();
    Reset();
    window::SetEndCallHandler(modem::EndCall);
    Directory[1] = Entry("Ann Able", "555-0101");
    Directory[2] = Entry("Bob Baker-Smithson Jr", "X1-800-555-0199");
    app::EntryCount = 2;
    app::CurrentEntry = 1;
  }
  ~DialerTest() override { Reset(); }
  static void Reset() {
    modem::Settings = modem::SettingsRecord{};
    modem::ResetCallForTest();
    app::MonoDisplay = 0;
    app::NoModem = 0;
    app::ForcedIrq = 0;
  }
  Ended Dial(int mode = 0, const std::string& typed = "") {
    return RunFeature([&] { modem::Dialer(mode, typed); });
  }
  // Moves the virtual clock to this many seconds after its start.
  void At(double seconds) { fake_.SleepMs(seconds * 1000 - fake_.ElapsedMs()); }
  // Reads the keys a case left unread.
  void DrainScript() {
    try {
      for (;;) fake_.PollKey();
    } catch (const platform::ScriptEnded&) {
    }
  }
  void PressF10() {
    fake_.Ext(platform::kF10);
    window::PollKey();
  }
  std::string Text(int row, int col, int length) const {
    std::string out;
    for (int c = col; c < col + length; ++c) out += static_cast<char>(fake_.CharAt(row, c));
    return out;
  }
  std::string Rows(int first, int last, int col, int width) const {
    std::string out;
    for (int r = first; r <= last; ++r) {
      std::string row = fake_.RowText(r);
      // RowText is UTF-8; cut by cells through the raw text of the row.
      out += Utf8Cells(r, col, width) + "\n";
    }
    return out;
  }
  std::string Utf8Cells(int row, int col, int width) const {
    std::string full = fake_.RowText(row), out;
    int cell = 1;
    for (size_t i = 0; i < full.size();) {
      size_t len = 1;
      unsigned char b = static_cast<unsigned char>(full[i]);
      if (b >= 0xF0) len = 4; else if (b >= 0xE0) len = 3; else if (b >= 0xC0) len = 2;
      if (cell >= col && cell < col + width) out += full.substr(i, len);
      i += len;
      ++cell;
    }
    return out;
  }
};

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

TEST_F(DialerTest, ReadyThenDialingWindows) {
  modem::Settings.dialPrefix = "ATDT9,";
  std::string ready, dialing;
  std::vector<int> attrs;
  fake_.before_key = [&](const std::string& key) {
    if (key == "\r") {
      ready = Rows(1, 19, 39, 42);
      // Banner white on blue, label yellow, name white, the three colours
      // of the instructions.
      for (auto [row, col] : {std::pair{3, 40}, {5, 48}, {5, 63}, {11, 43}, {12, 53}, {16, 43}}) attrs.push_back(fake_.AttrAt(row, col));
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
    modem::Settings.dialPrefix = c.prefix;
    app::CurrentEntry = c.entry;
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
    std::string who = c.mode == 0 ? Directory[c.entry].substr(0, 21) : "Manual Dial";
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
    DrainScript();
    fake_.SetNow({2026, 12, 22, 10, 0, 0});
    fake_.serial = platform::FakeSerial{};
    fake_.serial.clock = [this] { return fake_.ElapsedMs(); };
    modem::Settings.hangupWait = c.wait;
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
  fake_.SetNow({2026, 12, 22, 23, 59, 55});
  fake_.Keys("\r").Pause(12).Keys("x");
  EXPECT_EQ(Dial(), Ended::kMainLoop);
  ASSERT_EQ(fake_.serial.send_times.size(), 2u);
  EXPECT_NEAR(fake_.serial.send_times[1] - fake_.serial.send_times[0], 10100, 60);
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
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrainScript();
    fake_.SetNow({2026, 12, 22, 10, 0, 0});
    fake_.serial = platform::FakeSerial{};
    fake_.serial.clock = [this] { return fake_.ElapsedMs(); };
    modem::ResetCallForTest();
    fake_.Keys("\r").Pause(2).Key(c.key).Pause(20);
    EXPECT_EQ(Dial(), Ended::kMainLoop);
    ASSERT_EQ(fake_.serial.send_times.size(), 2u);
    double hang_up = fake_.serial.send_times[1];
    if (c.hangs_up_at_once)
      EXPECT_NEAR(hang_up, 2000, 100);
    else
      EXPECT_NEAR(hang_up, 10080, 60);
    bool ended_by_f10 = c.key == platform::Ext(platform::kF10);
    EXPECT_EQ(modem::CallInProgress, ended_by_f10 ? 0 : 1);
    EXPECT_EQ(modem::LogLinePending(), !ended_by_f10);
  }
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
  EXPECT_EQ(window::DlgCol, 37);
  EXPECT_EQ(window::DlgRow, 8);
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
      {"control codes do not act on the window", std::string("\fA\bB\aC\tD", 8), "\xFA" "A\xFA" "B\xFA" "C\xFA" "D"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrainScript();
    fake_.serial = platform::FakeSerial{};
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
  for (const Case& c : {Case{1, 0, "-End Call & Write Log", 0x0E, 0x0F, 0x0B}, Case{0, 0, "-End Call", 0x0E, 0x0F, 0x0B},
                        Case{1, 1, "-End Call & Write Log", 0x07, 0x07, 0x07}}) {
    SCOPED_TRACE(c.hint);
    fake_.SetNow({2026, 12, 22, 10, 0, 0});
    modem::ResetCallForTest();
    modem::Settings.logCalls = c.log_calls;
    app::MonoDisplay = c.mono;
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
    window::ServiceClock();
    EXPECT_EQ(Text(25, 2, 25), " Elapsed Time:  00:01:05 ");
    // F10 ends it; the next tick shows only the time of day.
    PressF10();
    At(66);
    window::ServiceClock();
    EXPECT_EQ(Text(25, 2, 25), std::string(25, '\xB1'));
    EXPECT_EQ(Text(25, 27, 25), " Current Time:  10:01:06 ");
    window::ClockOn(false);
  }
}

}  // namespace
