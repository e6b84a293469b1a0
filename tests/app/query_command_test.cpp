// rlore --query: the real program with no terminal lists the entries that
// hold a text or a number's digits, one tab-separated line each, and ends
// as grep does (0 found, 1 none, 2 trouble); it reads PHONELIS while the
// screen program holds the directory.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/directory_records.h"
#include "tests/support/fake_screen.h"
#include "tests/support/program_run.h"
#include "tests/support/tmux.h"

namespace {

using testing_support::FileOf;
using testing_support::RecordText;
using testing_support::TempDir;

testing_support::ProgramRun Query(const TempDir& dir, const std::string& text) {
  return testing_support::RunProgram(dir, "--query " + testing_support::ShellQuoted(text));
}

// A directory with a blank entry among them, and a name in the PC
// character set (0x82 is e acute).
void WriteDirectory(const TempDir& dir) {
  dir.Write("PHONELIS", FileOf({RecordText("Cora Dial", "(531) 354-6468", "work, desk 4"),
                                RecordText("Ren\x82 Smith", "+1 418 656 9254", "cell"), RecordText(""),
                                RecordText("Smithers Inc", "555-0101 x22"), RecordText("No Number", "", "smith's")}));
}

const std::string kCora = "(531) 354-6468\tCora Dial\twork, desk 4\n";
const std::string kRene = "+1 418 656 9254\tRen\xC3\xA9 Smith\tcell\n";
const std::string kSmithers = "555-0101 x22\tSmithers Inc\t\n";
const std::string kNoNumber = "\tNo Number\tsmith's\n";

TEST(QueryCommand, TextAndDigitsFindTheirEntries) {
  TempDir dir;
  WriteDirectory(dir);
  const struct {
    std::string text, out;
  } cases[] = {
      // Find's search: anywhere in the record, a to z in either case.
      {"smith", kRene + kSmithers + kNoNumber},
      {"WORK, D", kCora},
      {"cell", kRene},
      // Text in UTF-8 is looked for in the PC character set.
      {"Ren\xC3\xA9", kRene},
      // A number finds the digits, however either is written.
      {"5313546", kCora},
      {"531-354-6468", kCora},
      {"(531) 354", kCora},
      {"+1 418 656", kRene},
      {"4186569254", kRene},
      {"0101", kSmithers},
      // Digits run together in the number only, not across the others.
      {"6468531", ""},
      // The empty text lists every entry but the blank one.
      {"", kCora + kRene + kSmithers + kNoNumber},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    testing_support::ProgramRun r = Query(dir, c.text);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.exit_code, c.out.empty() ? 1 : 0);
  }
}

TEST(QueryCommand, NoMatchIsCodeOneAndTroubleIsCodeTwo) {
  TempDir dir;
  testing_support::ProgramRun none = Query(dir, "smith");
  EXPECT_EQ(none.exit_code, 2);
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.err, "rlore: no PHONELIS in this directory\n");
  EXPECT_FALSE(dir.Exists("PHONELIS")) << "a query creates nothing";

  WriteDirectory(dir);
  testing_support::ProgramRun nothing = Query(dir, "nobody here");
  EXPECT_EQ(nothing.exit_code, 1);
  EXPECT_EQ(nothing.out, "");
  EXPECT_EQ(nothing.err, "");

  dir.Write("PHONELIS", "3\r\n" + RecordText("Only One") + "\r\n");
  testing_support::ProgramRun damaged = Query(dir, "one");
  EXPECT_EQ(damaged.exit_code, 2);
  EXPECT_EQ(damaged.out, "");
  EXPECT_NE(damaged.err.find("rlore: PHONELIS: "), std::string::npos) << damaged.err;
}

TEST(QueryCommand, WorksWhileTheScreenProgramHoldsTheDirectory) {
  TempDir dir;
  WriteDirectory(dir);
  testing_support::TmuxOptions options;
  options.dir = dir.path();
  options.args = {"/N"};
  testing_support::TmuxPane pane(options);
  ASSERT_TRUE(pane.WaitForText("TO CONTINUE")) << pane.Capture();
  ASSERT_TRUE(testing_support::DirectoryLockHeld(dir));
  testing_support::ProgramRun r = Query(dir, "5313546");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, kCora);
}

}  // namespace
