// rlore --dial: the whole program in-process starts at the dial window,
// with no opening screen, for the entry whose number is the same line or
// as a manual dial, dials the number given (cleaned as the dial command
// cleans numbers) and goes on to the main screen; the real program refuses
// a number with nothing to dial and a directory another run holds, and in
// a real terminal dials a tel: URI through the dial command.
#include "app/dial_at_start.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "app/startup.h"
#include "core/settings.h"
#include "core/state.h"
#include "tests/support/directory_records.h"
#include "tests/support/fake_screen.h"
#include "tests/support/has.h"
#include "tests/support/program_run.h"
#include "tests/support/program_state.h"
#include "tests/support/tmux.h"

namespace {

using testing_support::FileOf;
using testing_support::RecordText;
using Words = std::vector<std::string>;
using testing_support::Has;

const std::vector<std::string> kDirectory = {
    RecordText("Ann Able", "555-0101"),
    RecordText("Cora Dial", "(531) 354-6468"),
    RecordText("Dora Trunk", "020 7946 0958"),
    RecordText("Ext Person", "555-1234 x22"),
    RecordText("Short Code", "911"),
    RecordText("Cora Again", "531 354 6468"),
    RecordText("Xena Direct", "X1-800-555-0199"),
};

// What one run of the program with --dial showed and did.
struct Outcome {
  int exit_code = -1;
  std::string ready;  // the screen when the first key was read
  int current = 0;    // the highlighted entry on the main screen after it
  std::vector<Words> commands;
  std::string sent;  // to the serial port
};

class DialAtStart : public testing_support::FakeScreenTest {
 protected:
  // The program run with --dial given; keys: those read at the dial
  // window, then Escape on the main screen. by_command: RINGLORE_DIALER
  // is set, else the (fake) serial modem dials.
  Outcome Run(const std::string& given, const std::string& keys, bool by_command = true,
              const std::string& prefix = "") {
    testing_support::ResetProgramState();
    dir_.Write("PHONELIS", FileOf(kDirectory));
    core::SettingsRecord settings;
    settings.hangupWait = 0;
    settings.dialPrefix = prefix;
    dir_.Write("CONFDAT.DAT", core::FormatSettings(settings));
    platform::FakePlatform fake;
    platform::SetCurrent(&fake);
    fake.dial_command = by_command ? "dial {} {tel}" : "";
    Outcome o;
    int keys_read = 0;
    fake.before_key = [&](const std::string&) {
      if (++keys_read == 1) o.ready = fake.ScreenText();
      o.current = core::State.CurrentEntry;
    };
    fake.Keys(keys).Pause(2).Key("\x1B");
    o.exit_code = app::Run("", given);
    for (const auto& run : fake.started) o.commands.push_back(run.argv);
    o.sent = fake.serial.sent;
    platform::SetCurrent(&fake_);
    return o;
  }
};

TEST_F(DialAtStart, ATelUriStartsAtTheDialWindowAndTheMainScreenFollows) {
  Outcome o = Run("tel:+1-531-354-6468;ext=22", "\r");
  EXPECT_EQ(o.exit_code, 0);
  EXPECT_TRUE(Has(o.ready, "Ready to Dial: Cora Dial")) << o.ready;
  EXPECT_TRUE(Has(o.ready, "At: +15313546468,,22")) << o.ready;
  EXPECT_FALSE(Has(o.ready, "TO CONTINUE")) << "no opening screen";
  EXPECT_EQ(o.commands, (std::vector<Words>{{"dial", "+15313546468,,22", "tel:+15313546468;ext=22"}}));
  EXPECT_EQ(o.current, 2) << "the entry dialled is highlighted on the main screen";
  // The call was logged under the entry's name, as any dial of it.
  EXPECT_TRUE(Has(dir_.Read("DIALLOG.LOG"), "Cora Dial               #+15313546468,,22")) << dir_.Read("DIALLOG.LOG");
}

TEST_F(DialAtStart, TheEntryWhoseNumberIsTheSameLineNamesIt) {
  struct Case {
    std::string given, name;  // "Manual Dial": no entry matches
  };
  const Case cases[] = {
      {"5313546468", "Cora Dial"},  // equal digits; the first of two entries
      {"+1 531 354 6468", "Cora Dial"},
      {"tel:+1-531-354-6468;ext=5", "Cora Dial"},  // the extension left out
      {"354-6468", "Cora Dial"},                   // the whole shorter, 7 digits
      {"54-6468", "Manual Dial"},                  // 6 digits are too few
      {"555-0101", "Ann Able"},
      {"0101", "Manual Dial"},
      {"+44 20 7946 0958", "Dora Trunk"},  // the trunk 0 left out
      {"555-1234", "Ext Person"},          // the entry's extension left out
      {"911", "Short Code"},
      {"1911", "Manual Dial"},
      {"555-9999", "Manual Dial"},
      // An entry's number as --query prints it, the X of no prefix included.
      {"X1-800-555-0199", "Xena Direct"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    Outcome o = Run(c.given, "\x1B");
    EXPECT_TRUE(Has(o.ready, "Ready to Dial: " + c.name)) << o.ready;
    EXPECT_TRUE(o.commands.empty()) << "Escape dials nothing";
    EXPECT_EQ(o.exit_code, 0);
  }
}

TEST_F(DialAtStart, ANumberNotInTheDirectoryIsAManualDialWithThePrefix) {
  Outcome o = Run("555-9999", "\r", true, "ATDT9,");
  EXPECT_TRUE(Has(o.ready, "Ready to Dial: Manual Dial")) << o.ready;
  EXPECT_EQ(o.commands, (std::vector<Words>{{"dial", "9,5559999", "tel:95559999"}}));
  EXPECT_EQ(o.current, 1);
  EXPECT_TRUE(Has(dir_.Read("DIALLOG.LOG"), "Manual Dial             #5559999")) << dir_.Read("DIALLOG.LOG");
  // A phone dials a "+" number itself, entry or not: no prefix.
  o = Run("tel:+49-30-1234567", "\r", true, "ATDT9,");
  EXPECT_EQ(o.commands, (std::vector<Words>{{"dial", "+49301234567", "tel:+49301234567"}}));
  // The X of the directory's numbers dials without the prefix too.
  for (const char* given : {"X1-800-555-0199", "x 1-800-555-0100"}) {
    o = Run(given, "\r", true, "ATDT9,");
    ASSERT_EQ(o.commands.size(), 1u) << given;
    EXPECT_EQ(o.commands[0][1].substr(0, 4), "1800") << given;
  }
}

TEST_F(DialAtStart, AModemIsSetUpFirstAndThenDials) {
  Outcome o = Run("(555) 999-9999", "\r", false, "ATDT9,");
  EXPECT_TRUE(Has(o.ready, "Ready to Dial: Manual Dial")) << o.ready;
  size_t dial = o.sent.find("ATDT9,5559999999\r\n");
  ASSERT_NE(dial, std::string::npos) << o.sent;
  EXPECT_NE(o.sent.substr(0, dial).find("AT\r\n"), std::string::npos) << "the start-up set-up came first: " << o.sent;
}

TEST_F(DialAtStart, WhatCannotBeDialledIsSaidInOneLine) {
  EXPECT_EQ(app::GivenNumberError("tel:+1-531-354-6468"), "");
  EXPECT_EQ(app::GivenNumberError("1-800-FLOWERS"), "");
  EXPECT_EQ(app::GivenNumberError("Ann Able"), "--dial: 'Ann Able' is no telephone number");
  EXPECT_EQ(app::GivenNumberError("tel:"), "--dial: 'tel:' is no telephone number");
  EXPECT_EQ(app::GivenNumberError("--- ---"), "--dial: '--- ---' is no telephone number");
  EXPECT_EQ(app::GivenNumberError(std::string(31, '5')), "--dial: '" + std::string(31, '5') +
                                                             "' makes a number longer than the 30 characters of a "
                                                             "directory entry");
}

// --- The real program -------------------------------------------------------

TEST(DialAtStartProgram, RefusesBeforeTakingTheTerminal) {
  testing_support::TempDir dir;
  dir.Write("PHONELIS", FileOf(kDirectory));
  testing_support::ProgramRun bad = testing_support::RunProgram(dir, "--dial 'Ann Able'");
  EXPECT_EQ(bad.exit_code, 2);
  EXPECT_EQ(bad.err, "rlore: --dial: 'Ann Able' is no telephone number\n");
  testing_support::DirectoryLockHolder holder(dir);
  testing_support::ProgramRun held = testing_support::RunProgram(dir, "--dial 555-0101");
  EXPECT_EQ(held.exit_code, 1);
  EXPECT_EQ(held.out, "");
  EXPECT_TRUE(Has(held.err, "PHONELIS is in use by another Ringlore")) << held.err;
}

TEST(DialAtStartProgram, ATelLinkDialsThroughTheCommandInARealTerminal) {
  testing_support::TempDir dir;
  dir.Write("PHONELIS", FileOf(kDirectory));
  core::SettingsRecord settings;
  settings.hangupWait = 1;
  dir.Write("CONFDAT.DAT", core::FormatSettings(settings));
  dir.Write("record", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$0.args\"\necho ringing\n");
  ::chmod((dir.path() + "/record").c_str(), 0755);
  testing_support::TmuxOptions options;
  options.dir = dir.path();
  options.args = {"--dial", "tel:+1-531-354-6468"};
  options.env = {"RINGLORE_DIALER=" + dir.path() + "/record {tel}"};
  options.unset = {"RINGLORE_HANGUP"};
  testing_support::TmuxPane pane(options);
  ASSERT_TRUE(pane.WaitForText("Ready to Dial: Cora Dial")) << pane.Capture();
  pane.SendKeys("Enter");
  ASSERT_TRUE(pane.WaitFor([](const std::string& c) {
    return !Has(c, "Now Dialing") && Has(testing_support::TmuxPane::Row(c, 25), "Elapsed Time:");
  })) << pane.Capture();
  EXPECT_EQ(dir.Read("record.args"), "tel:+15313546468\n");
  pane.SendKeys("Escape");
  EXPECT_EQ(pane.WaitForExit(), 0) << pane.Capture();
}

}  // namespace
