// Printing the directory: the confirmation, the listing's bytes, the retry
// prompt after a printer failure, and a spooler that refuses the job.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include "app/features.h"
#include "platform/cp437.h"
#include "tests/app/directory_screen.h"
#include "tests/support/real_printer_platform.h"
#include "window/win.h"

namespace {

using testing_support::Record;

const std::string kHeading =
    "\x0C         Name           Phone Number                      Notes\r\n" + std::string(78, '-') + "\r\n";
const std::string kFinalFeed = "\x0C\r\n";
const std::string kConfirm = "   Press 'Enter' To Print The Phone Directory, Or Press 'Escape' To Exit.  ";
const std::string kNotReady = " The Printer Is Not Ready! Press 'Escape' to Exit or 'Enter' to Try Again. ";

// Entry n of a numbered directory, and its line on paper.
std::string Digits(int n) { return std::string(n < 10 ? "00" : n < 100 ? "0" : "") + std::to_string(n); }
core::Entry Numbered(int n) { return Record("Person " + Digits(n), "555-0" + Digits(n), "Note " + Digits(n)); }
std::string NumberedLine(int n) {
  return "Person " + Digits(n) + " ---------- 555-0" + Digits(n) + " -------- Note " + Digits(n) +
         std::string(30, ' ') + "\r\n";
}
std::vector<core::Entry> NumberedDirectory(int count) {
  std::vector<core::Entry> records;
  for (int n = 1; n <= count; ++n) records.push_back(Numbered(n));
  return records;
}
std::string NumberedLines(int first, int last) {
  std::string out;
  for (int n = first; n <= last; ++n) out += NumberedLine(n);
  return out;
}

class PrintTest : public testing_support::DirectoryScreenTest {
 protected:
  Ended Print(const std::vector<core::Entry>& records, const std::string& keys) {
    Use(records);
    fake_.Keys(keys);
    return RunFeature(app::PrintDirectory);
  }
  // The text of the one-line dialog, which stands at screen row 8 from
  // column 3.
  std::string DialogText() const {
    std::string cells;
    for (int col = 3; col < 3 + 75; ++col) cells += static_cast<char>(fake_.CharAt(8, col));
    return platform::Cp437ToUtf8(cells);
  }
};

TEST_F(PrintTest, ListingsOfWholePages) {
  const struct {
    int count;
    std::string listing;
  } cases[] = {
      {0, kHeading + kFinalFeed},
      {1, kHeading + NumberedLine(1) + kFinalFeed},
      // A full last page is followed by a heading of its own.
      {50, kHeading + NumberedLines(1, 50) + kHeading + kFinalFeed},
      {51, kHeading + NumberedLines(1, 50) + kHeading + NumberedLine(51) + kFinalFeed},
      {101,
       kHeading + NumberedLines(1, 50) + kHeading + NumberedLines(51, 100) + kHeading + NumberedLine(101) + kFinalFeed},
  };
  for (const auto& c : cases) {
    fake_.printer = platform::FakePrinter{};
    EXPECT_EQ(Print(NumberedDirectory(c.count), "\r"), Ended::kMainLoop) << c.count;
    EXPECT_EQ(fake_.printer.printed, c.listing) << c.count;
    EXPECT_EQ(fake_.printer.jobs, 1);
  }
}

TEST_F(PrintTest, ColumnsOfOneLine) {
  const struct {
    core::Entry record;
    std::string line;
  } cases[] = {
      {Record("ABCDEFGHIJKLMNOPQRSTU", "555-1234", "x"),
       "ABCDEFGHIJKLMNOPQRSTU 555-1234 -------- x" + std::string(37, ' ')},
      {Record("ABCDEFGHIJKLMNOPQRST", "555-1234", "x"),
       "ABCDEFGHIJKLMNOPQRST  555-1234 -------- x" + std::string(37, ' ')},
      {Record("ABCDEFGHIJKLMNOPQRS", "555-1234", "x"),
       "ABCDEFGHIJKLMNOPQRS - 555-1234 -------- x" + std::string(37, ' ')},
      // A blank number, a blank name.
      {Record("Nobody", "", "Notes"), "Nobody --------------  ---------------- Notes" + std::string(33, ' ')},
      {Record("", "", ""), " --------------------  ---------------- " + std::string(38, ' ')},
      // Only the first 17 of the number's 30 characters, inner blanks kept.
      {Record("Long", "1-800-555-0199 ext 4321", "n"),
       "Long ---------------- 1-800-555-0199 ex n" + std::string(37, ' ')},
      {Record("  Indented", "  5 5 5", "n"),
       "  Indented ---------- "
       "  5 5 5 --------- n" +
           std::string(37, ' ')},
      // Notes go out as stored, trailing blanks and all 38 characters.
      {Record("Ann", "555", "Call after 5   "),
       "Ann ----------------- 555 ------------- Call after 5" + std::string(26, ' ')},
      {Record("Ann", "555", std::string(38, 'N')), "Ann ----------------- 555 ------------- " + std::string(38, 'N')},
  };
  for (const auto& c : cases) {
    fake_.printer = platform::FakePrinter{};
    ASSERT_EQ(c.line.size(), 78u) << c.line;
    Print({c.record}, "\r");
    EXPECT_EQ(fake_.printer.printed, kHeading + c.line + "\r\n" + kFinalFeed) << c.record.name;
  }
}

TEST_F(PrintTest, TheConfirmationAndEscape) {
  // Keys other than Enter and Escape change nothing.
  fake_.Keys("xq ").Ext(platform::kLeft);
  EXPECT_EQ(Print(NumberedDirectory(3), ""), Ended::kScriptEnded);
  EXPECT_EQ(DialogText(), kConfirm);
  EXPECT_EQ(fake_.AttrAt(8, 3), 0x0F);
  EXPECT_EQ(fake_.AttrAt(7, 2), 0x0C);  // the frame's corner
  EXPECT_EQ(fake_.printer.writes, 0);

  // Escape is tested before Enter, and prints nothing.
  EXPECT_EQ(Print(NumberedDirectory(3), "\x1B\r"), Ended::kMainLoop);
  EXPECT_EQ(fake_.printer.writes, 0);
  EXPECT_EQ(fake_.printer.jobs, 0);
  EXPECT_FALSE(fake_.ScriptDone());
}

TEST_F(PrintTest, PrintingIsShownInBlinkingWhite) {
  // After a failure and Enter as at the start: window 1, hidden again by
  // the way back to the main loop, still holds the text.
  for (int fail_on_write : {0, 3}) {
    fake_.printer = platform::FakePrinter{};
    fake_.printer.fail_on_write = fail_on_write;
    EXPECT_EQ(Print(NumberedDirectory(3), fail_on_write == 0 ? "\r" : "\r\r"), Ended::kMainLoop);
    window::WinHide(1, 0);
    window::WinRefresh();
    EXPECT_EQ(DialogText(), std::string(22, ' ') + "Printing Phone Directory" + std::string(29, ' '));
    EXPECT_EQ(fake_.AttrAt(8, 3 + 22), 0x8F);
  }
}

TEST_F(PrintTest, APrinterFailureOffersARetry) {
  // Writes: 1 the heading, 2 to 11 entries 1 to 10, 12 the form feed.
  const struct {
    const char* what;
    int fail_on_write;
    std::string keys;
    std::string printed;
    int writes;
  } cases[] = {
      {"entry 7, Enter", 8, "\r\r", kHeading + NumberedLines(1, 6) + NumberedLines(8, 10) + kFinalFeed, 12},
      {"entry 7, Escape", 8, "\r\x1B", "", 8},
      {"entry 10, Enter", 11, "\r\r", kHeading + NumberedLines(1, 9) + kFinalFeed, 12},
      {"the final form feed, Enter", 12, "\r\r", kHeading + NumberedLines(1, 10), 12},
      // The first heading: the listing starts again from entry 1.
      {"the first heading, Enter", 1, "\r\r", kHeading + NumberedLines(1, 10) + kFinalFeed, 13},
      {"keys other than Enter and Escape", 8, "\rxy \x7F\r",
       kHeading + NumberedLines(1, 6) + NumberedLines(8, 10) + kFinalFeed, 12},
  };
  for (const auto& c : cases) {
    fake_.printer = platform::FakePrinter{};
    fake_.printer.fail_on_write = c.fail_on_write;
    EXPECT_EQ(Print(NumberedDirectory(10), c.keys), Ended::kMainLoop) << c.what;
    EXPECT_EQ(fake_.printer.printed, c.printed) << c.what;
    EXPECT_EQ(fake_.printer.writes, c.writes) << c.what;
    EXPECT_TRUE(fake_.ScriptDone()) << c.what;
  }
}

TEST_F(PrintTest, TheRetryPrompt) {
  fake_.printer.fail_on_write = 8;
  Print(NumberedDirectory(10), "\r");
  EXPECT_EQ(DialogText(), kNotReady);
  EXPECT_EQ(fake_.AttrAt(8, 3), 0x0C);
  EXPECT_EQ(fake_.printer.writes, 8);
}

TEST_F(PrintTest, AFailedPageHeadingKeepsTheLineCount) {
  // The heading after entry 50 fails: entry 51 still counts as the 51st
  // line of the page, so a heading follows it at once.
  fake_.printer.fail_on_write = 52;
  Print(NumberedDirectory(52), "\r\r");
  EXPECT_EQ(fake_.printer.printed, kHeading + NumberedLines(1, 51) + kHeading + NumberedLine(52) + kFinalFeed);
}

TEST_F(PrintTest, HelpAtEitherPrompt) {
  dir_.Write("README.DOC", "P - Print\r\n");
  fake_.printer.fail_on_write = 2;
  fake_.Ext(platform::kF1).Keys("\r").Ext(platform::kF1).Keys("\x1B");
  EXPECT_EQ(Print(NumberedDirectory(2), ""), Ended::kMainLoop);
  ASSERT_EQ(fake_.runs.size(), 2u);
  for (const auto& run : fake_.runs) {
    EXPECT_EQ(run.what, "viewer");
    EXPECT_EQ(run.path, dir_.path() + "/README.DOC");
    EXPECT_EQ(run.search, "P - Prin");
  }
  EXPECT_EQ(fake_.printer.writes, 2);
}

// The Linux printer behind the same screen, aimed by RINGLORE_PRINTER.
class PrintToLinuxPrinterTest : public PrintTest {
 protected:
  PrintToLinuxPrinterTest() : real_(fake_) { platform::SetCurrent(&real_); }
  ~PrintToLinuxPrinterTest() override { ::unsetenv("RINGLORE_PRINTER"); }
  testing_support::RealPrinterPlatform real_;
};

TEST_F(PrintToLinuxPrinterTest, ARefusedJobIsSentAgainOnEnter) {
  // The spooler refuses until the file "ready" exists, which appears while
  // the retry prompt waits.
  dir_.Write("spool", "#!/bin/sh\ntest -e ready || exit 1\ncat > job.prn\n");
  ::chmod((dir_.path() + "/spool").c_str(), 0755);
  ::setenv("RINGLORE_PRINTER", ("|" + dir_.path() + "/spool").c_str(), 1);
  std::string prompt;
  int keys = 0;
  fake_.before_key = [&](const std::string&) {
    if (++keys < 2) return;
    prompt = DialogText();
    dir_.Write("ready", "");
  };
  EXPECT_EQ(Print(NumberedDirectory(2), "\r\r"), Ended::kMainLoop);
  EXPECT_EQ(prompt, kNotReady);
  EXPECT_EQ(dir_.Read("job.prn"), kHeading + NumberedLines(1, 2) + kFinalFeed);
}

TEST_F(PrintToLinuxPrinterTest, AFullDeviceAsksAgainUntilEscape) {
  ::setenv("RINGLORE_PRINTER", "/dev/full", 1);
  int prompts = 0;
  fake_.before_key = [&](const std::string&) { prompts += DialogText() == kNotReady ? 1 : 0; };
  EXPECT_EQ(Print(NumberedDirectory(2), "\r\r\r\x1B"), Ended::kMainLoop);
  EXPECT_EQ(prompts, 3);
}

}  // namespace
