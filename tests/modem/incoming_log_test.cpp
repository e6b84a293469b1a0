// INCALLS.LOG and RINGLORE_ONCALL for a call: the line's bytes for each
// kind of caller, the file found whatever its case and only as a regular
// file, and the command's words, its start and its failure.
#include "modem/incoming_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "modem/caller.h"
#include "modem/on_call_command.h"
#include "tests/support/directory_records.h"
#include "tests/support/fake_screen.h"

namespace {

using modem::Caller;

// Ann Able's number stands in slots 1, 3 and 4, written three ways, so a call from her gives slot
// 1 as the entry and two further matches. Slot 0 stays empty; the 4 is the highest slot filled.
Caller Identified(const modem::IncomingCall& call) {
  core::DirectorySlots slots{};
  slots[1] = testing_support::LoadedRecord("Ann Able", "(531) 354-6468");
  slots[2] = testing_support::LoadedRecord("Bob Baker", "555-0101");
  slots[3] = testing_support::LoadedRecord("Ann at work", "+1 531 354 6468 x12");
  slots[4] = testing_support::LoadedRecord("Ann again", "531-354-6468");
  return modem::IdentifyCaller(call, slots, 4);
}

// An empty number goes with an absence that says why it is missing. A call without any report is
// not built here but written as {}.
modem::IncomingCall Reported(const std::string& number, const std::string& name = "",
                             modem::NumberAbsence absence = modem::NumberAbsence::kNone) {
  return {.reported = true, .report = {.number = number, .absence = absence, .name = name}};
}

TEST(Caller, IdentifiedFromTheDirectory) {
  struct Case {
    modem::IncomingCall call;
    Caller caller;
  };
  // Neither the leading 1 of 15313546468 nor the extension x12 in slot 3 prevents a match, which
  // gives entry 1 and 2 others. A caller found nowhere has entry 0, and an absent number is
  // replaced by words.
  const Case cases[] = {
      {Reported("15313546468", "ABLE ANN"), {"15313546468", "ABLE ANN", 1, 2, "Ann Able"}},
      {Reported("5550101"), {"5550101", "", 2, 0, "Bob Baker"}},
      {Reported("5559999", "CORNER SHOP"), {"5559999", "CORNER SHOP", 0, 0, ""}},
      {Reported("", "", modem::NumberAbsence::kPrivate), {"Private Number", "", 0, 0, ""}},
      {Reported("", "ANN", modem::NumberAbsence::kUnavailable), {"Number Unavailable", "ANN", 0, 0, ""}},
      {{}, {"Number Unavailable", "", 0, 0, ""}},  // no caller ID at all
  };
  for (const Case& c : cases) EXPECT_EQ(Identified(c.call), c.caller) << c.caller.number;
}

TEST(IncomingLog, LineForEachKindOfCaller) {
  const std::string date = "12-22-2026", time = "10:00:07";
  // The directory's name wins over the modem's, so Ann Able is logged and not ABLE ANN. Padding
  // after the number makes names start in one column after 11 digits or 7; without a name the line
  // ends unpadded.
  EXPECT_EQ(modem::IncomingLogLine(date, time, Identified(Reported("15313546468", "ABLE ANN"))),
            "12-22-2026    10:00:07    15313546468               Ann Able\r\n");
  EXPECT_EQ(modem::IncomingLogLine(date, time, Identified(Reported("5559999", "CORNER SHOP"))),
            "12-22-2026    10:00:07    5559999                   CORNER SHOP\r\n");
  EXPECT_EQ(modem::IncomingLogLine(date, time, Identified(Reported("", "", modem::NumberAbsence::kPrivate))),
            "12-22-2026    10:00:07    Private Number\r\n");
  EXPECT_EQ(modem::IncomingLogLine(date, time, Identified({})), "12-22-2026    10:00:07    Number Unavailable\r\n");
  // A number longer than its column is kept whole.
  EXPECT_EQ(modem::IncomingLogLine(date, time, {.number = std::string(25, '9'), .modemName = "X"}),
            "12-22-2026    10:00:07    " + std::string(25, '9') + "    X\r\n");
}

class IncomingLogFile : public testing_support::FakeScreenTest {};

TEST_F(IncomingLogFile, AppendedToTheFileWhateverItsCase) {
  EXPECT_TRUE(modem::AppendIncomingLog("one\r\n"));
  EXPECT_EQ(dir_.Read("INCALLS.LOG"), "one\r\n");
  EXPECT_TRUE(modem::AppendIncomingLog("two\r\n"));
  EXPECT_EQ(dir_.Read("INCALLS.LOG"), "one\r\ntwo\r\n");

  testing_support::TempDir other;
  other.Write("incalls.log", "old\r\n");
  // The new TempDir is now where the log is looked for. A second file beside incalls.log would
  // split the log between two names.
  EXPECT_TRUE(modem::AppendIncomingLog("new\r\n"));
  EXPECT_EQ(other.Read("incalls.log"), "old\r\nnew\r\n");
  EXPECT_FALSE(other.Exists("INCALLS.LOG"));
}

TEST_F(IncomingLogFile, OnlyARegularFile) {
  // Nobody reads this FIFO, so a plain blocking open for writing would wait for ever instead of
  // returning false.
  ASSERT_EQ(::mkfifo("INCALLS.LOG", 0600), 0);
  EXPECT_FALSE(modem::AppendIncomingLog("one\r\n"));  // refused, not hung
  testing_support::TempDir other;
  ASSERT_EQ(::mkdir("Incalls.Log", 0700), 0);
  EXPECT_FALSE(modem::AppendIncomingLog("one\r\n"));
}

TEST(OnCallCommand, Words) {
  const Caller ann{"15313546468", "ABLE ANN", 1, 0, "Ann Able"};
  const Caller shop{"5559999", "CORNER SHOP", 0, 0, ""};
  const Caller odd{"-5559999", "--icon=x", 0, 0, ""};
  const Caller accented{"5550101", "", 2, 0, "Ren\x82"};  // é in code page 437
  struct Case {
    std::string command;
    Caller caller;
    std::vector<std::string> words;
  };
  // Quotes group blanks into a word and are dropped. The placeholders do not split words, so even
  // an unquoted {name} stays the one word Ann Able. Without a directory name the modem's is used.
  // Leading dashes go, so that -5559999 does not pass for an option of the program. Unknown or
  // unclosed braces stay as typed, and code page 437 becomes UTF-8.
  const Case cases[] = {
      {"notify-send -- 'Incoming call' '{name} ({number})'",
       ann,
       {"notify-send", "--", "Incoming call", "Ann Able (15313546468)"}},
      {"notify-send \"{name}\"", shop, {"notify-send", "CORNER SHOP"}},
      {"log-call {number} {name} {nam", ann, {"log-call", "15313546468", "Ann Able", "{nam"}},
      {"log-call {number} {name}", odd, {"log-call", "5559999", "icon=x"}},
      {"log-call '{name}'", accented, {"log-call", "René"}},
      {"log-call {}", ann, {"log-call", "{}"}},
      {"   ", ann, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(modem::OnCallWords(c.command, c.caller), c.words) << c.command;
}

class OnCallCommandRun : public testing_support::FakeScreenTest {};

TEST_F(OnCallCommandRun, StartedAndLetGo) {
  const Caller ann{"15313546468", "", 1, 0, "Ann Able"};
  EXPECT_EQ(modem::RunOnCallCommand(ann), "");
  EXPECT_TRUE(fake_.started.empty()) << "nothing is run when none is set";

  fake_.on_call_command = "notify-send '{name}'";
  fake_.program.ends_after_ms = -1;
  EXPECT_EQ(modem::RunOnCallCommand(ann), "");
  ASSERT_EQ(fake_.started.size(), 1u);
  EXPECT_EQ(fake_.started[0].argv, (std::vector<std::string>{"notify-send", "Ann Able"}));
  EXPECT_TRUE(fake_.started[0].let_go);

  fake_.program.starts = false;
  // The result names the program that failed to start, without its arguments; the empty string
  // means that there is nothing to report.
  EXPECT_EQ(modem::RunOnCallCommand(ann), "notify-send");
}

}  // namespace
