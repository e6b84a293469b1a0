// Caller ID in the program on the fake platform: the modem's bytes arrive
// on the scripted line while a screen waits, on the virtual clock. What the
// "Incoming Call" window shows for each kind of caller, that a key closes it
// and goes no further, that it closes by itself 8 s after the last RING,
// the command sent after the set-up and again after each conversation, the
// ERROR answer, INCALLS.LOG and RINGLORE_ONCALL and their failures, and the
// calls that come while the shell has the terminal.
#include "modem/caller_id.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup.h"
#include "core/state.h"
#include "modem/modem_state.h"
#include "modem/serial_line.h"
#include "tests/accessories/screen_cells.h"
#include "tests/support/directory_records.h"
#include "tests/support/fake_screen.h"
#include "tests/support/has.h"
#include "window/dialog.h"
#include "window/events.h"

namespace {

using testing_support::Has;

class CallerIdTest : public testing_support::FakeScreenTest {
 protected:
  CallerIdTest() {
    SetUpWindows();
    app::RemoveOpeningScreen();
    core::State.Directory[1] = testing_support::LoadedRecord("Ann Able", "(531) 354-6468");
    core::State.Directory[2] = testing_support::LoadedRecord("Bob Baker", "555-0101");
    core::State.Directory[3] = testing_support::LoadedRecord("Ann at work", "+1 531 354 6468 x12");
    core::State.EntryCount = 3;
    fake_.caller_id_command = "AT+VCID=1";
    fake_.serial.on_send = [this](const std::string& bytes) {
      if (bytes == "AT+VCID=1\r\n") Modem(answer_ + "\r\n");
    };
    modem::SetCallEntryHandler([](int entry) { entries_told.push_back(entry); });
    entries_told.clear();
  }

  void Modem(const std::string& bytes) {
    fake_.serial.incoming.insert(fake_.serial.incoming.end(), bytes.begin(), bytes.end());
  }
  // A screen waits for its key while ms pass.
  void Idle(double ms) {
    fake_.Pause(ms / 1000);
    try {
      window::ReadKey();
      ADD_FAILURE() << "no key was typed";
    } catch (const platform::ScriptEnded&) {
    }
  }
  // The key as the screen gets it; "" when something took it on the way.
  std::string Press(const std::string& key) {
    fake_.Key(key);
    try {
      return window::ReadKey();
    } catch (const platform::ScriptEnded&) {
      return "";
    }
  }
  // The set-up is done and the line listened on; the command went out.
  void Listening() {
    modem::ListenForCalls();
    Idle(600);
    ASSERT_EQ(fake_.serial.sent, "AT+VCID=1\r\n");
  }
  // The window's rows, frame and all, and its text rows.
  std::string Window() const {
    std::string rows;
    for (int row = 7; row <= 14; ++row) rows += accessories_test::Cells(fake_, row, 18, 46) + "\n";
    return rows;
  }
  std::string TextRow(int i) const {
    return accessories_test::TrimRight(accessories_test::Cells(fake_, 9 + i, 21, 40));
  }
  bool WindowUp() const { return Has(fake_.ScreenText(), "Incoming Call"); }

  std::string answer_ = "OK";
  static std::vector<int> entries_told;
};

std::vector<int> CallerIdTest::entries_told;

TEST_F(CallerIdTest, WhatTheWindowShows) {
  ASSERT_NO_FATAL_FAILURE(Listening());
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;  // the window's text rows, blanks trimmed
    std::vector<int> entries;
  };
  const Case cases[] = {
      {"RING\r\n\r\nDATE = 1222\r\nTIME = 1000\r\nNMBR = 15313546468\r\nNAME = ABLE ANN\r\n",
       {"15313546468", "ABLE ANN", "Ann Able and 1 more"},
       {1}},
      {"NMBR = 555-0101\r\n", {"555-0101", "Bob Baker"}, {2}},
      {"NMBR = 5559999\r\nNAME = CORNER SHOP\r\n", {"5559999", "CORNER SHOP", "Not In The Directory"}, {}},
      {"NMBR = P\r\n", {"Private Number"}, {}},
      {"040930313032303330344F1A\r\n", {"Number Unavailable"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    entries_told.clear();
    Modem(c.bytes);
    Idle(1000);
    ASSERT_TRUE(WindowUp()) << fake_.ScreenText();
    std::string window = Window();
    EXPECT_EQ(accessories_test::Cells(fake_, 7, 18, 46), "╔══════════════ Incoming Call ═══════════════╗") << window;
    for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(TextRow(static_cast<int>(i)), c.lines[i]) << window;
    EXPECT_EQ(TextRow(static_cast<int>(c.lines.size())), "") << window;
    EXPECT_EQ(entries_told, c.entries);
    EXPECT_EQ(Press("x"), "") << "the key closes the window and goes no further";
    EXPECT_FALSE(WindowUp()) << fake_.ScreenText();
  }
  EXPECT_EQ(Press("y"), "y") << "with the window gone keys reach the screen again";
}

// A held message waits 2.4 s without reading keys; the call that comes
// meanwhile is logged with the time it came and shown over the message.
TEST_F(CallerIdTest, ACallDuringAHeldMessageIsLoggedAndShownAtOnce) {
  ASSERT_NO_FATAL_FAILURE(Listening());
  Modem("NMBR = 555-0101\r\n");
  window::ShowNotice(" Entry Saved ", 7);
  EXPECT_EQ(dir_.Read("INCALLS.LOG"), "12-22-2026    10:00:00    555-0101                  Bob Baker\r\n");
  ASSERT_TRUE(WindowUp()) << fake_.ScreenText();
  EXPECT_EQ(TextRow(1), "Bob Baker") << Window();
  EXPECT_EQ(Press("x"), "") << "the key closes the window and goes no further";
}

// A foreign directory's name may hold control bytes: the window draws their
// glyphs, the log gets blanks.
TEST_F(CallerIdTest, ControlBytesInNamesAreGlyphsInTheWindowAndBlanksInTheLog) {
  core::State.Directory[4] = testing_support::LoadedRecord("Eve\fEv\rans", "555-0404");
  core::State.EntryCount = 4;
  ASSERT_NO_FATAL_FAILURE(Listening());
  Modem("NMBR = 5550404\r\nNAME = EVE EVANS\r\n");
  Idle(1000);
  ASSERT_TRUE(WindowUp()) << fake_.ScreenText();
  EXPECT_EQ(TextRow(2), "Eve♀Ev♪ans") << Window();
  EXPECT_EQ(dir_.Read("INCALLS.LOG"), "12-22-2026    10:00:00    5550404                   Eve Ev ans\r\n");
}

TEST_F(CallerIdTest, TheWindowClosesEightSecondsAfterTheLastRing) {
  ASSERT_NO_FATAL_FAILURE(Listening());
  Modem("RING\r\n");
  Idle(4000);
  EXPECT_FALSE(WindowUp()) << "one RING: no window until the number or a second RING";
  Modem("RING\r\n");
  Idle(100);
  ASSERT_TRUE(WindowUp());
  EXPECT_EQ(TextRow(0), "Number Unavailable") << Window();
  EXPECT_EQ(TextRow(1), "") << Window();
  Idle(7000);
  Modem("RING\r\n");
  Idle(7800);
  EXPECT_TRUE(WindowUp()) << "a RING keeps it up";
  Idle(300);
  EXPECT_FALSE(WindowUp());
  EXPECT_EQ(dir_.Read("INCALLS.LOG"), "12-22-2026    10:00:04    Number Unavailable\r\n");
}

TEST_F(CallerIdTest, EveryCallIsLoggedAndHandedToTheCommand) {
  fake_.on_call_command = "notify-send -- 'Call from {name}' {number}";
  ASSERT_NO_FATAL_FAILURE(Listening());
  Modem("NMBR = 5550101\r\n");
  Idle(1000);
  Modem("NMBR = 5559999\r\nNAME = CORNER SHOP\r\n");
  Idle(1000);
  // One RING well after the last call, and nothing else: the call is logged
  // once its ringing is over.
  Idle(8000);
  Modem("RING\r\n");
  Idle(10000);
  EXPECT_EQ(dir_.Read("INCALLS.LOG"),
            "12-22-2026    10:00:00    5550101                   Bob Baker\r\n"
            "12-22-2026    10:00:01    5559999                   CORNER SHOP\r\n"
            "12-22-2026    10:00:18    Number Unavailable\r\n");
  ASSERT_EQ(fake_.started.size(), 3u);
  EXPECT_EQ(fake_.started[0].argv, (std::vector<std::string>{"notify-send", "--", "Call from Bob Baker", "5550101"}));
  EXPECT_EQ(fake_.started[1].argv, (std::vector<std::string>{"notify-send", "--", "Call from CORNER SHOP", "5559999"}));
  for (const auto& run : fake_.started) EXPECT_TRUE(run.let_go) << "nothing waits for the command";
}

TEST_F(CallerIdTest, FailuresToLogOrStartTheCommandAreSaid) {
  fake_.on_call_command = "notify-send {number}";
  fake_.program.starts = false;
  fake_.fail_appends = true;
  ASSERT_NO_FATAL_FAILURE(Listening());
  Modem("NMBR = 5550101\r\n");
  Idle(1000);
  std::string screen = fake_.ScreenText();
  EXPECT_TRUE(Has(screen, "INCALLS.LOG Cannot Be Written.")) << screen;
  EXPECT_TRUE(Has(screen, "The Call Command notify-send Cannot Be Started.")) << screen;
  Press("x");
  Modem("NMBR = 5550101\r\n");
  Idle(1000);
  screen = fake_.ScreenText();
  EXPECT_TRUE(Has(screen, "INCALLS.LOG Cannot Be Written.")) << screen;
  EXPECT_FALSE(Has(screen, "Cannot Be Started.")) << "said once: it fails for every call";
}

TEST_F(CallerIdTest, TheCommandGoesOutAgainAfterEachConversation) {
  ASSERT_NO_FATAL_FAILURE(Listening());
  fake_.serial.sent.clear();
  // A dial or a hang-up takes the line and gives it back.
  ASSERT_EQ(modem::BeginTalk(), platform::SerialError::kNone);
  modem::LineSend("ATDT5550101\r\n");
  modem::EndTalk();
  EXPECT_EQ(modem::LineNow(), modem::LineState::kListening);
  Idle(400);
  EXPECT_EQ(fake_.serial.sent, "ATDT5550101\r\n") << "not at once: the modem may still reset";
  Idle(200);
  EXPECT_EQ(fake_.serial.sent, "ATDT5550101\r\nAT+VCID=1\r\n");
  // A modem that says nothing gets the command again, three times in all.
  answer_ = "";
  fake_.serial.sent.clear();
  modem::ListenForCalls();
  Idle(10000);
  EXPECT_EQ(fake_.serial.sent, "AT+VCID=1\r\nAT+VCID=1\r\nAT+VCID=1\r\n");
}

TEST_F(CallerIdTest, AModemWithoutCallerIdAnswersError) {
  std::vector<std::string> held;
  fake_.on_pause = [&] {
    if (Has(fake_.RowText(8), "ERROR")) held.push_back(accessories_test::TrimRight(fake_.RowText(8)));
  };
  answer_ = "ERROR";
  modem::ListenForCalls();
  Idle(1000);
  ASSERT_FALSE(held.empty());
  EXPECT_TRUE(Has(held.front(), "║  The Modem Answered ERROR: It Has No Caller ID.  ║")) << held.front();
  EXPECT_FALSE(Has(fake_.ScreenText(), "ERROR")) << "the message is held as the others are";
  EXPECT_EQ(modem::LineNow(), modem::LineState::kClosed) << "the port is let go";
  // Nothing listens any more, after a set-up neither.
  modem::ListenForCalls();
  EXPECT_EQ(modem::LineNow(), modem::LineState::kClosed);
  EXPECT_EQ(fake_.serial.sent, "AT+VCID=1\r\n");
}

TEST_F(CallerIdTest, NotWithoutAModemOrTheCommand) {
  const struct {
    std::string command, dialer;
    bool noModem;
  } cases[] = {{"", "", false}, {"   ", "", false}, {"AT+VCID=1", "xdg-open {tel}", false}, {"AT+VCID=1", "", true}};
  for (const auto& c : cases) {
    fake_.caller_id_command = c.command;
    fake_.dial_command = c.dialer;
    core::State.NoModem = c.noModem;
    modem::ListenForCalls();
    EXPECT_EQ(modem::LineNow(), modem::LineState::kClosed) << c.command << "|" << c.dialer << "|" << c.noModem;
  }
  EXPECT_EQ(fake_.serial.opens, 0);
}

TEST_F(CallerIdTest, WhileTheShellHasTheTerminalCallsAreOnlyLogged) {
  ASSERT_NO_FATAL_FAILURE(Listening());
  fake_.while_running = [this] {
    Modem("NMBR = 5550101\r\n");
    fake_.ServeAwayEvents();
    fake_.SleepMs(300);
    fake_.ServeAwayEvents();
  };
  const std::string before = fake_.ScreenText();
  window::WhileAway([this] { return fake_.RunShell(); });
  EXPECT_EQ(dir_.Read("INCALLS.LOG"), "12-22-2026    10:00:00    5550101                   Bob Baker\r\n");
  EXPECT_EQ(fake_.ScreenText(), before) << "nothing is drawn while the shell has the terminal";
  EXPECT_TRUE(entries_told.empty());
  Idle(1000);
  EXPECT_FALSE(WindowUp());
}

}  // namespace
