// Caller ID in the built program in a real terminal (an 80 x 25 tmux pane)
// with a pseudo-terminal as its modem on COM2: the command after the
// set-up, reports in both forms (a withheld number, one not available, a
// wrong checksum, one split over several reads), a RING without caller ID,
// calls over the setup menu, a find and the edit of a name, a call while
// dialing, listening again after a dial and after H, the modem that answers
// ERROR, and calls while the shell has the terminal.
#include <gtest/gtest.h>
#include <termios.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/settings.h"
#include "tests/support/directory_records.h"
#include "tests/support/fake_screen.h"
#include "tests/support/has.h"
#include "tests/support/pty.h"
#include "tests/support/tmux.h"

namespace {

using testing_support::Has;
using testing_support::TmuxPane;

const std::string kCommand = "AT+VCID=1\r\n";

class CallerIdTerminal : public ::testing::Test {
 protected:
  // The program with caller ID on; the modem answers the command with
  // commandAnswer and every other line with OK.
  void Start(const std::string& commandAnswer = "OK", const std::vector<std::string>& env = {}) {
    dir_.Write("PHONELIS", testing_support::FileOf({testing_support::Record("Ann Able", "555-0101"),
                                                    testing_support::Record("Bob Baker", "(531) 354-6468"),
                                                    testing_support::Record("Cy Cole", "+1 531 354 6468 x12")}));
    core::SettingsRecord settings;
    settings.commandDelay = 2;
    settings.hangupWait = 2;
    dir_.Write("CONFDAT.DAT", core::FormatSettings(settings));
    pty_.StartRecording(
        [commandAnswer](const std::string& line) { return (line == kCommand ? commandAnswer : "OK") + "\r\n"; });
    testing_support::TmuxOptions options;
    options.dir = dir_.path();
    options.env = {"TERM=xterm-256color", "RINGLORE_COM2=" + pty_.slave_path(), "RINGLORE_CALLERID=AT+VCID=1"};
    options.env.insert(options.env.end(), env.begin(), env.end());
    options.unset = {"RINGLORE_DIALER", "RINGLORE_ONCALL"};
    pane_ = std::make_unique<TmuxPane>(options);
    std::string capture;
    ASSERT_TRUE(pane_->OpenMainScreen(20, &capture, "Ann Able")) << capture;
    ASSERT_TRUE(CommandsSent(1)) << Lines();
  }

  int Count(const std::string& text) {
    int n = 0;
    for (const auto& line : pty_.Recorded()) n += line.text == text ? 1 : 0;
    return n;
  }
  // The modem has been sent the command n times in all.
  bool CommandsSent(int n) {
    for (int i = 0; i < 100; ++i) {
      if (Count(kCommand) >= n) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  std::string Lines() {
    std::string all;
    for (const auto& line : pty_.Recorded()) all += line.text;
    return all;
  }
  // The "Incoming Call" window shows, with each of the texts in it.
  bool Window(const std::vector<std::string>& texts) {
    return pane_->WaitFor(
        [&texts](const std::string& c) {
          if (!Has(c, "═ Incoming Call ═")) return false;
          for (const std::string& t : texts)
            if (!Has(c, "║  " + t)) return false;
          return true;
        },
        5);
  }
  // A key closes it.
  bool Close(const std::string& key = "q") {
    pane_->SendText(key);
    return pane_->WaitFor([](const std::string& c) { return !Has(c, "Incoming Call"); }, 5);
  }
  std::string Log() { return dir_.Read("INCALLS.LOG"); }

  testing_support::TempDir dir_;
  testing_support::Pty pty_;
  std::unique_ptr<TmuxPane> pane_;
};

TEST_F(CallerIdTerminal, ReportsInBothForms) {
  ASSERT_NO_FATAL_FAILURE(Start("OK", {"RINGLORE_ONCALL=touch {number}.oncall"}));
  EXPECT_EQ(Lines(), "ATM1L3\r\n\r\nAT\r\n" + kCommand) << "the command after the set-up";

  // Formatted, between the rings; the highlight moves to the first match.
  pty_.Write("RING\r\n\r\nDATE = 1222\r\nTIME = 1000\r\nNMBR = 15313546468\r\nNAME = BAKER BOB\r\n\r\n");
  ASSERT_TRUE(Window({"15313546468", "BAKER BOB", "Bob Baker and 1 more"})) << pane_->Capture();
  EXPECT_TRUE(Has(TmuxPane::Row(pane_->Capture(), 2), "# 2")) << pane_->Capture();
  ASSERT_TRUE(Close("x")) << pane_->Capture();
  EXPECT_FALSE(Has(pane_->Capture(), "SETUP MENU")) << "the key that closes the window goes no further";
  pty_.Write("RING\r\n");

  // Unformatted, multiple data messages: one whose checksum is wrong, which
  // is ignored, then one with a name.
  pty_.Write("801C010831323232313030310207353535383838380707534F4D454F4E4527\r\n");
  pty_.Write("801D010831323232313030310207353535303130310708414E4E2041424C4547\r\n");
  ASSERT_TRUE(Window({"5550101", "ANN ABLE", "Ann Able"})) << pane_->Capture();
  EXPECT_TRUE(Has(TmuxPane::Row(pane_->Capture(), 2), "# 1")) << pane_->Capture();
  ASSERT_TRUE(Close());

  // A withheld number, and a single data message without one.
  pty_.Write("NMBR = P\r\nNAME = P\r\n");
  ASSERT_TRUE(Window({"Private Number"})) << pane_->Capture();
  ASSERT_TRUE(Close());
  pty_.Write("040930313032303330344F1A\r\n");
  ASSERT_TRUE(Window({"Number Unavailable"})) << pane_->Capture();
  ASSERT_TRUE(Close());

  // A report split over several reads.
  for (const char* piece : {"NM", "BR = 555", "9999\r", "\nNA", "ME = CORNER ", "SHOP\r\n"}) {
    pty_.Write(piece);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  ASSERT_TRUE(Window({"5559999", "CORNER SHOP", "Not In The Directory"})) << pane_->Capture();
  ASSERT_TRUE(Close());

  const std::string log = Log();
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 5) << log;
  for (const char* part :
       {"    15313546468               Bob Baker\r\n", "    5550101                   Ann Able\r\n",
        "    Private Number\r\n", "    Number Unavailable\r\n", "    5559999                   CORNER SHOP\r\n"})
    EXPECT_TRUE(Has(log, part)) << part << "\nin\n" << log;
  EXPECT_TRUE(dir_.Exists("15313546468.oncall") && dir_.Exists("5559999.oncall")) << "RINGLORE_ONCALL ran";

  pane_->SendKeys("Escape");
  EXPECT_EQ(pane_->WaitForExit(), 0);
}

TEST_F(CallerIdTerminal, ARingWithoutCallerIdAndTheWindowClosingItself) {
  ASSERT_NO_FATAL_FAILURE(Start());
  pty_.Write("RING\r\n");
  std::this_thread::sleep_for(std::chrono::seconds(2));
  EXPECT_FALSE(Has(pane_->Capture(), "Incoming Call")) << "the number may still come";
  pty_.Write("RING\r\n");
  auto last_ring = std::chrono::steady_clock::now();
  ASSERT_TRUE(Window({"Number Unavailable"})) << pane_->Capture();
  ASSERT_TRUE(pane_->WaitFor([](const std::string& c) { return !Has(c, "Incoming Call"); }, 12));
  double shown_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - last_ring).count();
  EXPECT_GE(shown_s, 7.9) << "up until 8 s after the last RING";
  EXPECT_TRUE(Has(Log(), "    Number Unavailable\r\n")) << Log();
}

TEST_F(CallerIdTerminal, OverTheSetupMenuAFindAndAnEdit) {
  ASSERT_NO_FATAL_FAILURE(Start());
  pane_->SendText("x");
  ASSERT_TRUE(pane_->WaitForText("SETUP MENU")) << pane_->Capture();
  pty_.Write("NMBR = 5550101\r\n");
  ASSERT_TRUE(Window({"5550101", "Ann Able"})) << pane_->Capture();
  ASSERT_TRUE(Close());
  EXPECT_TRUE(Has(pane_->Capture(), "SETUP MENU")) << pane_->Capture();
  pane_->SendKeys("Escape");
  ASSERT_TRUE(pane_->WaitFor([](const std::string& c) { return !Has(c, "SETUP MENU"); })) << pane_->Capture();

  // A find: the search text stays and grows after the window.
  pane_->SendText("f");
  ASSERT_TRUE(pane_->WaitForText("Type The Letters To Search For.")) << pane_->Capture();
  pane_->SendText("Ba");
  ASSERT_TRUE(pane_->WaitFor([](const std::string& c) { return Has(TmuxPane::Row(c, 21), " Ba"); }))
      << pane_->Capture();
  pty_.Write("NMBR = 5550101\r\n");
  ASSERT_TRUE(Window({"5550101"})) << pane_->Capture();
  ASSERT_TRUE(Close());
  pane_->SendText("ker");
  ASSERT_TRUE(pane_->WaitFor([](const std::string& c) {
    return Has(TmuxPane::Row(c, 21), " Baker") && Has(TmuxPane::Row(c, 2), "# 2");
  })) << pane_->Capture();
  pane_->SendKeys("Escape");
  ASSERT_TRUE(pane_->WaitFor([](const std::string& c) { return !Has(c, "Type The Letters"); })) << pane_->Capture();

  // The edit of a name: the window comes and goes, the edit goes on.
  pane_->SendKeys("Home");
  pane_->SendText("e");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  pane_->SendKeys("End");
  pane_->SendText(" Jr");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  pty_.Write("NMBR = 5313546468\r\n");
  ASSERT_TRUE(Window({"5313546468", "Bob Baker and 1 more"})) << pane_->Capture();
  ASSERT_TRUE(Close());
  pane_->SendText("s");
  pane_->SendKeys("Enter");
  ASSERT_TRUE(pane_->WaitForText("Start The Number With 'X'")) << pane_->Capture();
  EXPECT_TRUE(Has(TmuxPane::Row(pane_->Capture(), 4), "Ann Able Jrs")) << pane_->Capture();
  pane_->SendKeys("Enter");  // the number as it was
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  pane_->SendKeys("Enter");  // and the notes
  ASSERT_TRUE(pane_->WaitFor([this](const std::string&) { return Has(dir_.Read("PHONELIS"), "Ann Able Jrs"); }))
      << pane_->Capture() << dir_.Read("PHONELIS");
}

TEST_F(CallerIdTerminal, DialingAndHangingUp) {
  ASSERT_NO_FATAL_FAILURE(Start());
  pane_->SendKeys("Enter");
  ASSERT_TRUE(pane_->WaitForText("Ready to Dial: Ann Able")) << pane_->Capture();
  pane_->SendKeys("Enter");
  ASSERT_TRUE(pane_->WaitForText("Modem Says: OK")) << pane_->Capture();
  // While dialing a RING is the modem's line like any other.
  pty_.Write("\r\nRING\r\n");
  ASSERT_TRUE(pane_->WaitForText("Modem Says: RING")) << pane_->Capture();
  EXPECT_FALSE(Has(pane_->Capture(), "Incoming Call"));
  // After the hang-up wait the line is listened on again.
  ASSERT_TRUE(CommandsSent(2)) << Lines();
  auto lines = pty_.Recorded();
  ASSERT_GE(lines.size(), 7u);
  EXPECT_EQ(lines[lines.size() - 2].text, "AT\r\n") << Lines();
  EXPECT_LT(lines.back().at_ms - lines[lines.size() - 2].at_ms, 1000) << "within a second of the hang-up";
  pty_.Write("NMBR = 5313546468\r\n");
  ASSERT_TRUE(Window({"5313546468", "Bob Baker and 1 more"})) << pane_->Capture();
  ASSERT_TRUE(Close());

  pane_->SendText("h");
  ASSERT_TRUE(CommandsSent(3)) << Lines();
  lines = pty_.Recorded();
  EXPECT_EQ(lines[lines.size() - 2].text, "AT\r\n") << Lines();
  pty_.Write("NMBR = 5550101\r\n");
  ASSERT_TRUE(Window({"5550101", "Ann Able"})) << pane_->Capture();
  ASSERT_TRUE(Close());

  // The listening program holds the port: a check says so.
  const std::string check = testing_support::ShellOutput(
      "cd " + testing_support::ShellQuoted(dir_.path()) +
      " && env -u RINGLORE_CALLERID " RINGLORE_BINARY " --check-modem " + pty_.slave_path() + " 2>&1");
  EXPECT_TRUE(Has(check, pty_.slave_path() + ": held by")) << check;
}

TEST_F(CallerIdTerminal, AModemThatAnswersError) {
  ASSERT_NO_FATAL_FAILURE(Start("ERROR"));
  ASSERT_TRUE(pane_->WaitForText("The Modem Answered ERROR: It Has No Caller ID.", 5)) << pane_->Capture();
  ASSERT_TRUE(pane_->WaitFor([](const std::string& c) { return !Has(c, "ERROR"); }, 5)) << pane_->Capture();
  // The port is let go, its settings given back; raw again, so that what
  // comes now stays unread rather than echoed.
  termios raw = pty_.SlaveSettings();
  EXPECT_NE(raw.c_lflag & ECHO, 0u) << "the settings found at the open are back";
  cfmakeraw(&raw);
  pty_.SetSlaveSettings(raw);
  pty_.Write("RING\r\nNMBR = 5550101\r\n");
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_FALSE(Has(pane_->Capture(), "Incoming Call")) << pane_->Capture();
  EXPECT_EQ(Log(), "");
  // The rest is as without caller ID: H sets the modem up, nothing more.
  pane_->SendText("h");
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_EQ(Count(kCommand), 1) << Lines();
  EXPECT_EQ(Count("AT\r\n"), 2) << Lines();
}

TEST_F(CallerIdTerminal, CallsWhileTheShellHasTheTerminal) {
  ASSERT_NO_FATAL_FAILURE(Start("OK", {"SHELL=/bin/sh"}));
  pane_->SendText("d");
  ASSERT_TRUE(pane_->WaitForText("Type EXIT")) << pane_->Capture();
  pty_.Write("NMBR = 5550101\r\n");
  ASSERT_TRUE(pane_->WaitFor([this](const std::string&) { return Has(Log(), "5550101"); }, 5)) << Log();
  EXPECT_FALSE(Has(pane_->Capture(), "Incoming Call")) << pane_->Capture();
  pane_->SendText("exit\n");
  ASSERT_TRUE(pane_->WaitFor([](const std::string& c) { return Has(TmuxPane::Row(c, 4), "Ann Able"); }))
      << pane_->Capture();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_FALSE(Has(pane_->Capture(), "Incoming Call")) << pane_->Capture();
  pty_.Write("NMBR = 5550101\r\n");
  ASSERT_TRUE(Window({"5550101"})) << "listening goes on: " << pane_->Capture();
}

}  // namespace
