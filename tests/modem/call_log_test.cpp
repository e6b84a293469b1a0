// DIALLOG.LOG as dials, F10 and the way out of the program write it, on
// the virtual clock: the exact bytes of a line, calls across midnight, a
// second dial before F10, the header once, a line left pending by a run
// that died, and the disk and modem errors of a dial.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/state.h"
#include "modem/call_log.h"
#include "modem/call_log_file.h"
#include "modem/modem_state.h"
#include "tests/modem/dial_fixture.h"

namespace {

using CallLogTest = dial_testing::DialTest;

const std::string kHeader = modem::CallLogHeader();
const std::string kAnn = "Ann Able                #555-0101            12-22-2026    ";

TEST_F(CallLogTest, OneCallEndedWithF10) {
  fake_.Keys("\r").Pause(12);
  EXPECT_EQ(Dial(), Ended::kMainLoop);
  // Hung up, the call goes on: the line waits for its elapsed time.
  EXPECT_EQ(dir_.Read("DIALLOG.LOG"), kHeader + kAnn + "10:00:00    ");
  At(90);
  PressF10();
  EXPECT_EQ(dir_.Read("DIALLOG.LOG"), kHeader + kAnn + "10:00:00    00:01:30\r\n");
  // A second F10 has nothing left to finish.
  At(200);
  PressF10();
  EXPECT_EQ(dir_.Read("DIALLOG.LOG"), kHeader + kAnn + "10:00:00    00:01:30\r\n");
}

TEST_F(CallLogTest, ControlBytesOfAnEntryAreBlanksInTheLog) {
  // A CR or LF from another program's file must not split the line.
  EXPECT_EQ(modem::CallLogLineStart(false, "Ann\r\nAble\f", "555\t0101\b", "12-22-2026", "10:00:00"),
            modem::CallLogLineStart(false, "Ann  Able ", "555 0101 ", "12-22-2026", "10:00:00"));
  // Code page 437 letters stay.
  EXPECT_EQ(modem::CallLogLineStart(false, "M\x81ller", "1", "12-22-2026", "10:00:00").substr(0, 6), "M\x81ller");
}

TEST_F(CallLogTest, KeypadCallsAndTheNumberColumn) {
  struct Case {
    int mode, entry;
    std::string typed, prefix, line;
  };
  const Case cases[] = {
      {1, 1, "5552255", "ATDT9,", "Manual Dial             #5552255             12-22-2026    10:00:00    "},
      {2, 1, std::string(29, '1'), "ATDT9,", "Manual Dial             #11111111111111111   12-22-2026    10:00:00    "},
      // Without a prefix the whole field is dialled, leading blanks and all.
      {0, 3, "", "", "Cy                      #   555-0103         12-22-2026    10:00:00    "},
  };
  core::State.Directory[3] = testing_support::LoadedRecord("Cy", "   555-0103");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Restart();
    modem::State = {};
    dir_.Write("DIALLOG.LOG", "");
    core::State.Settings.dialPrefix = c.prefix;
    core::State.CurrentEntry = c.entry;
    fake_.Keys("\r").Keys("x");
    EXPECT_EQ(Dial(c.mode, c.typed), Ended::kMainLoop);
    EXPECT_EQ(dir_.Read("DIALLOG.LOG"), c.line);
  }
}

TEST_F(CallLogTest, CallAcrossMidnight) {
  Restart(23, 59, 50);
  fake_.Keys("\r").Pause(12);
  EXPECT_EQ(Dial(), Ended::kMainLoop);  // the hang-up wait passed midnight
  At(30);
  PressF10();
  EXPECT_EQ(dir_.Read("DIALLOG.LOG"),
            kHeader + "Ann Able                #555-0101            12-22-2026    23:59:50    00:00:30\r\n");
}

TEST_F(CallLogTest, SecondDialFinishesTheFirstLineHeaderOnce) {
  fake_.Keys("\r").Pause(12);
  EXPECT_EQ(Dial(), Ended::kMainLoop);
  At(300);
  core::State.CurrentEntry = 2;
  fake_.Keys("\r").Pause(12);
  EXPECT_EQ(Dial(), Ended::kMainLoop);
  At(400);
  PressF10();
  EXPECT_EQ(dir_.Read("DIALLOG.LOG"),
            kHeader + kAnn + "10:00:00    00:05:00\r\n" +
                "Bob Baker-Smithson Jr   #1-800-555-0199      12-22-2026    10:05:00    00:01:40\r\n");
}

TEST_F(CallLogTest, LoggingSwitchedOffBetweenDials) {
  // The first call's line gets its own elapsed time at the second dial,
  // not the second call's at F10; the second call is not logged.
  fake_.Keys("\r").Pause(12);
  EXPECT_EQ(Dial(), Ended::kMainLoop);
  core::State.Settings.logCalls = 0;
  At(300);
  fake_.Keys("\r").Pause(12);
  EXPECT_EQ(Dial(), Ended::kMainLoop);
  EXPECT_EQ(modem::State.CallInProgress, 1);
  At(400);
  PressF10();
  EXPECT_EQ(dir_.Read("DIALLOG.LOG"), kHeader + kAnn + "10:00:00    00:05:00\r\n");
  EXPECT_EQ(modem::State.CallInProgress, 0);
}

TEST_F(CallLogTest, WithoutLoggingNoFileIsMade) {
  core::State.Settings.logCalls = 0;
  fake_.Keys("\r").Pause(12);
  EXPECT_EQ(Dial(), Ended::kMainLoop);
  PressF10();
  EXPECT_FALSE(dir_.Exists("DIALLOG.LOG"));
}

TEST_F(CallLogTest, ExistingLogIsAppendedToOnItsOwnLine) {
  struct Case {
    const char* what;
    std::string before, lead;
  };
  const std::string old_line = "Old Call                #555-0000            12-21-2026    09:00:00    00:00:10\r\n";
  const Case cases[] = {
      {"a finished log: only appended", kHeader + old_line, ""},
      {"a line left pending by a run that died gets its line end", kHeader + old_line.substr(0, 71), "\r\n"},
      {"found whatever the case of its name", kHeader, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    modem::State = {};
    std::string name = c.lead.empty() && c.before == kHeader ? "diallog.log" : "DIALLOG.LOG";
    dir_.Write(name, c.before);
    fake_.Keys("\r").Keys("x");
    EXPECT_EQ(Dial(), Ended::kMainLoop);
    At(61);
    PressF10();
    EXPECT_EQ(dir_.Read(name), c.before + c.lead + kAnn + "10:00:00    00:01:01\r\n");
    std::remove((dir_.path() + "/" + name).c_str());
  }
}

TEST_F(CallLogTest, DiskErrorOnTheLogHangsUpAndShowsTheMessage) {
  fake_.fail_appends = true;
  fake_.Keys("\r").Pause(12);
  EXPECT_EQ(Dial(), Ended::kMainLoop);
  // The dial command went out, then the line was dropped and the port
  // closed before the message, which holds for 3000 retraces.
  EXPECT_EQ(fake_.serial.sent, "ATDT555-0101" + std::string(22, ' ') + "\r\n");
  EXPECT_FALSE(fake_.serial.dtr);
  EXPECT_FALSE(fake_.serial.IsOpen());
  EXPECT_FALSE(modem::LogLinePending());
  EXPECT_EQ(modem::State.CallInProgress, 0);
  EXPECT_NEAR(fake_.ElapsedMs(), 79.4 + 3000 * 0.794, 60);
  EXPECT_FALSE(fake_.ScriptDone());
}

TEST_F(CallLogTest, ModemErrorsGoToTheSetupMenu) {
  struct Case {
    const char* what;
    platform::SerialError open_error, send_error;
  };
  for (const Case& c :
       {Case{"the port cannot be opened", platform::SerialError::kBusy, platform::SerialError::kNone},
        Case{"the dial command cannot be sent", platform::SerialError::kNone, platform::SerialError::kTimeout}}) {
    SCOPED_TRACE(c.what);
    Restart();
    modem::State = {};
    // A call still pending from before is finished at this dial.
    modem::State.CallStartTime = "09:59:00";
    ASSERT_TRUE(modem::StartLogLine("earlier call "));
    fake_.serial.open_error = c.open_error;
    fake_.serial.send_error = c.send_error;
    fake_.Keys("\r").Pause(12);
    EXPECT_EQ(Dial(), Ended::kSetupMenu);
    EXPECT_FALSE(fake_.serial.IsOpen());
    EXPECT_EQ(modem::State.CallInProgress, 0);
    EXPECT_FALSE(modem::LogLinePending());
    EXPECT_EQ(dir_.Read("DIALLOG.LOG"), kHeader + "earlier call 00:01:00\r\n");
    std::remove((dir_.path() + "/DIALLOG.LOG").c_str());
  }
}

}  // namespace
