// The main loop driven by keys as a user presses them, and the start-up
// steps that lead into it.
#include "app/main_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_screen.h"
#include "app/startup.h"
#include "core/directory.h"
#include "core/settings.h"
#include "core/state.h"
#include "tests/support/directory_records.h"
#include "tests/support/fake_screen.h"
#include "tests/support/message_watch.h"
#include "window/control.h"
#include "window/date_time.h"
#include "window/dialog.h"
#include "window/keys.h"
#include "window/win.h"

namespace {

using testing_support::LoadedRecord;
using testing_support::RecordText;

// Builds the text of a PHONELIS file: a count line, then the records, each ended by CR LF. Count
// and records are separate so that they can disagree: File(4, 2) promises four entries and holds
// two.
std::string File(int count, int records) {
  std::string out = std::to_string(count) + "\r\n";
  for (int i = 1; i <= records; ++i)
    out += RecordText("Entry " + std::to_string(i), "555-" + std::to_string(i)) + "\r\n";
  return out;
}

// Holds the main loop on a fake screen. A test fills core::State, queues its keys in fake_ and
// then calls Run or Start, which come back with kScriptEnded once the queued keys are used up. The
// opening screen is taken down first, so the tests begin from the bare windows.
class MainLoopTest : public testing_support::FakeScreenTest {
 protected:
  MainLoopTest() {
    SetUpWindows();
    app::RemoveOpeningScreen();
  }
  // Fills slots 1 to count and draws them. Slot 0 is not used, and CurrentEntry is left alone, so
  // a test that wants another highlight sets it afterwards and calls ShowPage again.
  void Numbered(int count) {
    for (int i = 1; i <= count; ++i)
      core::State.Directory[i] = LoadedRecord("Entry " + std::to_string(i), "555-" + std::to_string(i));
    // Set before the drawing, because the page shown depends on the count.
    core::State.EntryCount = count;
    app::DrawMainScreen();
    app::ShowPage();
  }
  Ended Run() {
    return RunFeature([] { app::MainLoop(); });
  }
  // Start-up without a modem: the set-up conversation is tested with it.
  Ended Start() {
    core::State.NoModem = 1;
    return RunFeature([] { app::StartDirectory(); });
  }
  // Raw code page 437 characters of a stretch of a row.
  std::string Text(int row, int col, int length) const {
    std::string out;
    // The cast keeps characters above 127, such as the frame's 0xCD, as single bytes that compare
    // equal to "\xCD" in a literal.
    for (int c = col; c < col + length; ++c) out += static_cast<char>(fake_.CharAt(row, c));
    return out;
  }
};

// Down and Up wrap around by one entry. The page keys move by 14 and go to the far end when the
// result falls outside the list, instead of stopping at the near one.
TEST_F(MainLoopTest, MovementKeys) {
  struct MoveCase {
    int count, from, scan, to;
  };
  // With 20 entries, PgDn from 3 gives 17, from 6 it lands exactly on 20, and from 10 it would be
  // 24 and so goes to 1. PgUp from 17 gives 3, and from 5 it would be -9 and so goes to 20.
  const MoveCase cases[] = {
      {1, 1, platform::kDown, 1},
      {1, 1, platform::kUp, 1},
      {1, 1, platform::kPgDn, 1},
      {1, 1, platform::kPgUp, 1},
      {1, 1, platform::kHome, 1},
      {1, 1, platform::kEnd, 1},
      {20, 3, platform::kDown, 4},
      {20, 20, platform::kDown, 1},
      {20, 1, platform::kUp, 20},
      {20, 3, platform::kPgDn, 17},
      {20, 10, platform::kPgDn, 1},
      {20, 17, platform::kPgUp, 3},
      {20, 5, platform::kPgUp, 20},
      {20, 9, platform::kHome, 1},
      {20, 9, platform::kEnd, 20},
      {20, 6, platform::kPgDn, 20},
      // With no entries the highlight stays on entry 1 whatever is pressed.
      {0, 1, platform::kUp, 1},
      {0, 1, platform::kEnd, 1},
      {0, 1, platform::kPgUp, 1},
      {0, 1, platform::kDown, 1},
  };
  for (const auto& c : cases) {
    Numbered(c.count);
    core::State.CurrentEntry = c.from;
    app::ShowPage();
    fake_.Ext(c.scan);
    EXPECT_EQ(Run(), Ended::kScriptEnded);
    EXPECT_EQ(core::State.CurrentEntry, c.to) << c.count << " entries, from " << c.from << ", scan " << c.scan;
    // The page of the new entry is shown, with its number.
    std::string number = std::to_string(c.to);
    // The three blanks after the number prove that digits of a longer number shown before are
    // wiped: going from 10 to 1 must not leave "10" standing.
    EXPECT_EQ(Text(2, 4, static_cast<int>(number.size()) + 3), number + "   ");
    // The list begins in row 4 and a page holds 14 entries. Entry 17 is on the page that starts at
    // 15, so its row is 17 - 15 + 4 = 6.
    int row = c.to - app::PageStart(c.to) + 4;
    EXPECT_EQ(fake_.AttrAt(row, 2), 0x70) << "highlight of " << c.to;
  }
}

// With 30 entries the pages start at 1, 15 and 29, so the last page holds just entries 29 and 30.
// Both wraps must change the page as well as the highlight.
TEST_F(MainLoopTest, DownOnTheLastEntryShowsThePageOfEntryOne) {
  Numbered(30);
  core::State.CurrentEntry = 30;
  app::ShowPage();
  EXPECT_EQ(Text(4, 2, 9), "Entry 29 ");
  fake_.Ext(platform::kDown).Ext(platform::kUp);
  std::vector<std::string> row4;
  // The hook runs before each key is handed over, so the first text is the screen before Down and
  // the second the screen after it. What Up does is read from the screen once the loop has ended.
  fake_.before_key = [&](const std::string&) { row4.push_back(Text(4, 2, 9)); };
  EXPECT_EQ(Run(), Ended::kScriptEnded);
  ASSERT_EQ(row4.size(), 2u);
  EXPECT_EQ(row4[1], "Entry 1  ");  // after Down, before Up
  EXPECT_EQ(core::State.CurrentEntry, 30);
  EXPECT_EQ(Text(4, 2, 9), "Entry 29 ");
  EXPECT_EQ(fake_.AttrAt(5, 2), 0x70);  // entry 30, the second row of its page
}

TEST_F(MainLoopTest, KeysWithoutAFeatureChangeNothing) {
  Numbered(5);
  core::State.CurrentEntry = 3;
  app::ShowPage();
  const std::string before = fake_.ScreenText();
  // The length 2 is needed for the last key: without it the string would end at its leading NUL
  // byte and be empty.
  fake_.Keys("\tYyJ1#\x7F ").Ext(60).Ext(67).Ext(platform::kLeft).Key(std::string("\0x", 2));
  EXPECT_EQ(Run(), Ended::kScriptEnded);
  EXPECT_EQ(fake_.ScreenText(), before);
  EXPECT_EQ(core::State.CurrentEntry, 3);
  EXPECT_TRUE(fake_.runs.empty());
}

TEST_F(MainLoopTest, DosShellInEitherCaseComesBackToTheSameScreen) {
  Numbered(5);
  core::State.CurrentEntry = 4;
  app::ShowPage();
  const std::string before = fake_.ScreenText();
  fake_.Keys("d");
  fake_.run_result = {false, -1};  // a shell that cannot start says so and leaves the same screen
  fake_.Keys("D");
  std::vector<std::string> screens;
  // Entry 0 is the screen before "d" and entry 1 the one before "D", that is, after the first
  // shell has come back.
  fake_.before_key = [&](const std::string&) { screens.push_back(fake_.ScreenText()); };
  EXPECT_EQ(Run(), Ended::kScriptEnded);
  ASSERT_EQ(fake_.runs.size(), 2u);
  EXPECT_EQ(fake_.runs[0].what, "shell");
  // The line is printed once for each shell, also when the shell does not start.
  EXPECT_EQ(fake_.plain_text,
            "            Type EXIT And Press Enter To Return To Ringlore!\r\n"
            "            Type EXIT And Press Enter To Return To Ringlore!\r\n");
  EXPECT_EQ(screens.at(1), before);
  EXPECT_EQ(fake_.ScreenText(), before);
  EXPECT_EQ(core::State.CurrentEntry, 4);
}

TEST_F(MainLoopTest, AShellThatCannotStartSaysSo) {
  Numbered(5);
  app::ShowPage();
  const std::string before = fake_.ScreenText();
  // The watch stands between the program and the fake screen to catch a message that is gone again
  // by the time the loop ends.
  testing_support::MessageWatch watch(fake_);
  platform::SetCurrent(&watch);
  fake_.run_result = {false, -1};
  fake_.Keys("d");
  Ended ended = Run();
  // Put back before the checks: the ASSERT below can leave the test early, and the current
  // platform must not still point at the local watch then.
  platform::SetCurrent(&fake_);
  EXPECT_EQ(ended, Ended::kScriptEnded);
  ASSERT_EQ(watch.Containing("The Shell").size(), 1u);
  EXPECT_NE(watch.Containing("The Shell")[0].find("║  The Shell Could Not Be Started! ║"), std::string::npos)
      << watch.Containing("The Shell")[0];
  EXPECT_EQ(fake_.ScreenText(), before);
}

TEST_F(MainLoopTest, EscapeLeavesWithExitCodeZero) {
  Numbered(2);
  // Turned on here so that finding it off at the end shows that leaving the program stopped it.
  window::ClockOn(true);
  fake_.Keys("\x1B");
  try {
    // Called directly and not through Run, so that the ExitProgram exception reaches this test
    // with its code.
    app::MainLoop();
    FAIL() << "the main loop returned";
  } catch (const window::ExitProgram& exit) {
    EXPECT_EQ(exit.code, 0);
  }
  EXPECT_FALSE(window::ClockIsOn());
  EXPECT_EQ(testing_support::OpenWindowCount(), 0);
  EXPECT_TRUE(fake_.ScriptDone());
}

TEST_F(MainLoopTest, FailuresDeepInAFeatureContinueAtTheTopOfTheLoop) {
  Numbered(5);
  // Each ContinueAtMain, from however deep, lands at the top of the loop,
  // which reads the next key; ExitProgram goes out of it.
  int failures = 0;
  // Throwing from the hook puts the failure inside the key read, below whatever the loop has
  // called to get there.
  fake_.before_key = [&](const std::string& key) {
    if (key == "!") {
      ++failures;
      throw window::ContinueAtMain{};
    }
    if (key == "~") throw window::ExitProgram{3};
  };
  // A thousand in a row would show a loop that enters itself again at each failure instead of
  // unwinding to its top.
  for (int i = 0; i < 1000; ++i) fake_.Keys("!");
  // The two Downs prove that the loop still works after the failures, moving from entry 1 to 3.
  // The last Down comes after the exit and must stay unread, which the ScriptDone check confirms.
  fake_.Ext(platform::kDown).Ext(platform::kDown).Keys("~").Ext(platform::kDown);
  try {
    app::MainLoop();
  } catch (const window::ExitProgram& exit) {
    EXPECT_EQ(exit.code, 3);
  }
  EXPECT_EQ(failures, 1000);
  EXPECT_EQ(core::State.CurrentEntry, 3);
  EXPECT_FALSE(fake_.ScriptDone());
}

// A first start in an empty folder makes a PHONELIS with one blank record of 89 characters and
// runs on the default settings without writing CONFDAT.DAT.
TEST_F(MainLoopTest, StartUpWithNoFilesCreatesTheDirectory) {
  std::string first_screen;
  fake_.before_key = [&](const std::string&) {
    if (first_screen.empty()) first_screen = fake_.ScreenText();
  };
  fake_.Keys("y");
  EXPECT_EQ(Start(), Ended::kScriptEnded);
  EXPECT_EQ(dir_.Read("PHONELIS"), "1\r\n" + std::string(89, ' ') + "\r\n");
  EXPECT_FALSE(dir_.Exists("CONFDAT.DAT"));
  EXPECT_EQ(core::State.EntryCount, 1);
  EXPECT_EQ(core::State.Settings, core::SettingsRecord{});
  EXPECT_EQ(core::State.StartupModemFlag, 0);  // the first pass set up the modem
  // The main screen with entry 1, the modem message gone.
  EXPECT_EQ(first_screen.substr(0, first_screen.find('\n')),
            "╔ F1 - Help ══════════╤════════ Ringlore V1.5 ═════════════════════ Esc - Exit ╗");
  EXPECT_EQ(Text(2, 2, 6), "# 1   ");
  EXPECT_EQ(fake_.AttrAt(4, 2), 0x70);
  EXPECT_EQ(first_screen.find("Setting Up"), std::string::npos);
}

TEST_F(MainLoopTest, FailedStartUpLoadStillDrawsTheMainScreen) {
  // Count 4 but two records: the disk error message, then the main screen
  // with what was read, and the loop working.
  dir_.Write("PHONELIS", File(4, 2));
  fake_.Ext(platform::kEnd);
  EXPECT_EQ(Start(), Ended::kScriptEnded);
  // Neither the promised 4 nor the 2 records read: the count ends at 3, so End goes to entry 3, in
  // row 3 - 1 + 4 = 6.
  EXPECT_EQ(core::State.EntryCount, 3);
  EXPECT_EQ(core::State.CurrentEntry, 3);
  EXPECT_EQ(Text(1, 1, 1), "\xC9");
  EXPECT_EQ(Text(4, 2, 8), "Entry 1 ");
  EXPECT_EQ(Text(5, 2, 8), "Entry 2 ");
  EXPECT_EQ(Text(2, 2, 6), "# 3   ");
  EXPECT_EQ(fake_.AttrAt(6, 2), 0x70);
  EXPECT_EQ(dir_.Read("PHONELIS"), File(4, 2));  // loading never writes
}

TEST_F(MainLoopTest, StartUpSpeedFromTheSwitchOrTheFile) {
  std::string file = core::FormatSettings(core::SettingsRecord{});
  // The default file must hold " 300 " with a blank on both sides; if its format changes, find
  // fails and replace throws.
  file.replace(file.find(" 300 "), 5, " 2400 ");
  dir_.Write("CONFDAT.DAT", file);
  core::State.SwitchedSpeed = 1200;
  core::State.SpeedSwitchGiven = 2;
  EXPECT_EQ(Start(), Ended::kScriptEnded);
  EXPECT_EQ(core::State.Settings.modemSpeed, 1200);
  // With SpeedSwitchGiven at 0 the 300 is ignored and the file decides. Getting 2400 also shows
  // that the first start did not store its 1200 in the file.
  core::State.SwitchedSpeed = 300;
  core::State.SpeedSwitchGiven = 0;
  EXPECT_EQ(Start(), Ended::kScriptEnded);
  EXPECT_EQ(core::State.Settings.modemSpeed, 2400);
}

TEST_F(MainLoopTest, StartUpUsesTheSettingsColours) {
  core::SettingsRecord colours;
  colours.linesColor = 12;
  colours.screenBackColor = 1;
  colours.normalTextColor = 10;
  colours.normalBackColor = 4;
  dir_.Write("CONFDAT.DAT", core::FormatSettings(colours));
  EXPECT_EQ(Start(), Ended::kScriptEnded);
  EXPECT_EQ(fake_.AttrAt(1, 1), 0x1C);
  EXPECT_EQ(fake_.AttrAt(5, 2), 0x4A);
  EXPECT_EQ(fake_.AttrAt(4, 2), 0x24);  // highlight: 4 on 10 - 8
}

TEST_F(MainLoopTest, ClockShowsTheTimeInRowTwentyFive) {
  fake_.Pause(2.5).Keys("y");
  std::string row25, now;
  std::vector<int> attrs;
  fake_.before_key = [&](const std::string&) {
    row25 = Text(25, 26, 27);
    // Read in the same hook as the row, so both belong to the same second of the fake clock.
    now = window::TimeText();
    // Columns 27 to 42 hold the label in the line colour, 43 to 50 the time and 51 a blank in the
    // text colour, with a frame character at either end.
    for (int col : {26, 27, 42, 43, 50, 51, 52}) attrs.push_back(fake_.AttrAt(25, col));
  };
  EXPECT_EQ(Start(), Ended::kScriptEnded);
  EXPECT_EQ(now.substr(0, 6), "10:00:");
  EXPECT_EQ(row25, "\xCD Current Time:  " + now + " \xCD");
  EXPECT_EQ(attrs, (std::vector<int>{0x0E, 0x0E, 0x0E, 0x0F, 0x0F, 0x0F, 0x0E}));
}

TEST_F(MainLoopTest, ClockStaysThroughTheScreenUpdateOfAKey) {
  // Down redraws the page, and the update copies the frame line over row
  // 25; the clock is back before the next key is read, within the second.
  fake_.Pause(1.2).Ext(platform::kDown).Keys("y");
  std::string row25;
  fake_.before_key = [&](const std::string& key) {
    if (key == "y") row25 = Text(25, 27, 16);
  };
  EXPECT_EQ(Start(), Ended::kScriptEnded);
  EXPECT_EQ(row25, " Current Time:  ");
}

TEST_F(MainLoopTest, EnterDialsOnlyANumberWithAModem) {
  struct DialCase {
    const char* number;
    int no_modem;
    bool dials;
  };
  // Dialing needs both a number that is more than blanks and a modem; each refused row breaks one
  // of the two.
  const DialCase cases[] = {{"555-0101", 0, true}, {"", 0, false}, {"   ", 0, false}, {"555-0101", 1, false}};
  for (const auto& c : cases) {
    core::State.Directory[1] = LoadedRecord("Ann", c.number);
    core::State.EntryCount = 1;
    app::DrawMainScreen();
    app::ShowPage();
    core::State.NoModem = c.no_modem;
    const std::string before = fake_.ScreenText();
    fake_.Keys("\r");
    EXPECT_EQ(Run(), Ended::kScriptEnded);
    bool dialer_shown = fake_.ScreenText().find("DIALER") != std::string::npos;
    EXPECT_EQ(dialer_shown, c.dials) << '"' << c.number << "\" with /N " << c.no_modem;
    if (!c.dials) {
      EXPECT_EQ(fake_.ScreenText(), before);
    }
    // The script can end with the dialer still open, and it has to go before the next case draws
    // and compares its screen.
    window::HideDialogs();
  }
}

TEST_F(MainLoopTest, WithoutAModemTheModemKeysDoNothing) {
  Numbered(3);
  core::State.NoModem = 1;
  const std::string before = fake_.ScreenText();
  // Enter, then M and H in either case. Besides an unchanged screen, the serial port must never
  // have been opened.
  fake_.Keys("\rMmHh");
  EXPECT_EQ(Run(), Ended::kScriptEnded);
  EXPECT_EQ(fake_.ScreenText(), before);
  EXPECT_EQ(fake_.serial.opens, 0);
  EXPECT_TRUE(fake_.serial.sent.empty());
}

}  // namespace
