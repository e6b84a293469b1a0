// The Linux printer against files, /dev/full, a pipe nobody reads and
// commands that take, refuse or sit on the job.
#include "platform/linux/printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "tests/support/fake_screen.h"

namespace {

using platform::LinuxPrinter;
using testing_support::TempDir;

constexpr int kGiveUpMs = 300;

double SecondsOf(const std::function<void()>& body) {
  auto start = std::chrono::steady_clock::now();
  body();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool PrintJob(platform::Printer& printer, const std::vector<std::string>& lines) {
  if (!printer.Begin()) return false;
  for (const auto& line : lines)
    if (!printer.Write(line)) return false;
  return printer.End();
}

// Puts an executable script into dir under name.
void Script(const TempDir& dir, const std::string& name, const std::string& body) {
  dir.Write(name, "#!/bin/sh\n" + body + "\n");
  ::chmod((dir.path() + "/" + name).c_str(), 0755);
}

TEST(LinuxPrinterTest, AFileGetsEveryLineAndLaterJobsAfterIt) {
  TempDir dir;
  LinuxPrinter printer(dir.path() + "/listing.prn", kGiveUpMs);
  EXPECT_TRUE(PrintJob(printer, {"\x0C"
                                 "head\r\n",
                                 "line 1\r\n"}));
  // Written line by line: the first line is there before the job ends.
  ASSERT_TRUE(printer.Begin());
  ASSERT_TRUE(printer.Write(std::string("\x00\xB3\xFF\r\n", 5)));
  EXPECT_EQ(dir.Read("listing.prn"), std::string("\x0C"
                                                 "head\r\nline 1\r\n\x00\xB3\xFF\r\n",
                                                 20));
  EXPECT_TRUE(printer.End());
}

TEST(LinuxPrinterTest, AFullDeviceFailsEveryWriteButTheJobCanEnd) {
  LinuxPrinter printer("/dev/full", kGiveUpMs);
  ASSERT_TRUE(printer.Begin());
  EXPECT_FALSE(printer.Write("line 7\r\n"));
  // The retry goes on with the next line, which fails again.
  EXPECT_FALSE(printer.Write("line 8\r\n"));
  EXPECT_TRUE(printer.End());
}

TEST(LinuxPrinterTest, APathThatCannotBeOpenedIsNotReady) {
  TempDir dir;
  for (const std::string& path : {dir.path() + "/no/such/dir/out.prn", dir.path()}) {
    LinuxPrinter printer(path, kGiveUpMs);
    EXPECT_FALSE(printer.Begin()) << path;
    EXPECT_FALSE(printer.Write("x\r\n")) << path;
  }
}

TEST(LinuxPrinterTest, ADeviceThatTakesNothingGivesUpInAFewSeconds) {
  // A FIFO whose reader never reads fills up like a printer that is off line.
  TempDir dir;
  std::string fifo = dir.path() + "/lp";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  LinuxPrinter printer(fifo, kGiveUpMs);
  ASSERT_TRUE(printer.Begin());
  bool written = true;
  double took = SecondsOf([&] { written = printer.Write(std::string(1 << 20, 'x')); });
  EXPECT_FALSE(written);
  EXPECT_LT(took, 3.0);
  EXPECT_GE(took, kGiveUpMs / 1000.0);
  ::close(reader);
}

TEST(LinuxPrinterTest, ACommandGetsTheWholeJobAtTheEnd) {
  TempDir dir;
  std::string out = dir.path() + "/job.txt";
  LinuxPrinter printer("|tee " + out, kGiveUpMs);
  ASSERT_TRUE(printer.Begin());
  ASSERT_TRUE(printer.Write("one\r\n"));
  ASSERT_TRUE(printer.Write("two\r\n"));
  EXPECT_FALSE(dir.Exists("job.txt"));
  EXPECT_TRUE(printer.End());
  EXPECT_EQ(dir.Read("job.txt"), "one\r\ntwo\r\n");
}

// The clock goes on while the program waits for the command to take the
// job: each second of the wait runs the platform's second handler.
TEST(LinuxPrinterTest, TheWaitForACommandWakesEachSecond) {
  LinuxPrinter printer("|sh -c 'cat >/dev/null; sleep 2.2'", 10000);
  int seconds = 0;
  printer.SetEachSecond([&] { ++seconds; });
  double took = SecondsOf([&] { EXPECT_TRUE(PrintJob(printer, {"one\r\n"})); });
  EXPECT_GE(took, 2.2);
  EXPECT_GE(seconds, 2);
  EXPECT_LE(seconds, 4);
}

TEST(LinuxPrinterTest, ARefusedJobIsKeptAndSentAgain) {
  TempDir dir;
  // Refuses the job until the file "ready" exists; quotes keep the script
  // one word, and no shell reads the command line itself.
  Script(dir, "spool", "test -e ready || exit 1\ncat > \"$1\"");
  LinuxPrinter printer("|'" + dir.path() + "/spool' '" + dir.path() + "/my job.txt'", kGiveUpMs);
  ASSERT_TRUE(printer.Begin());
  ASSERT_TRUE(printer.Write("the listing\r\n"));
  EXPECT_FALSE(printer.End());
  dir.Write("ready", "");
  EXPECT_TRUE(printer.End());
  EXPECT_EQ(dir.Read("my job.txt"), "the listing\r\n");
  // Abort drops a job: the next one starts empty.
  ASSERT_TRUE(printer.Begin());
  ASSERT_TRUE(printer.Write("dropped\r\n"));
  printer.Abort();
  EXPECT_TRUE(PrintJob(printer, {"next\r\n"}));
  EXPECT_EQ(dir.Read("my job.txt"), "next\r\n");
}

TEST(LinuxPrinterTest, CommandsThatRefuseTheJob) {
  const std::string big(1 << 20, 'x');  // more than a pipe holds
  const struct {
    std::string target;
    std::string job;
  } cases[] = {
      {"|false", "x\r\n"},
      {"|false", big},                     // ends without reading: no SIGPIPE death
      {"|no-such-spooler-here", "x\r\n"},  // cannot be started
      {"|", "x\r\n"},                      // no command at all
      {"|sleep 30", "x\r\n"},              // never ends
      {"|sleep 30", big},                  // never reads
  };
  for (const auto& c : cases) {
    LinuxPrinter printer(c.target, kGiveUpMs);
    bool ended = true;
    double took = SecondsOf([&] { ended = PrintJob(printer, {c.job}); });
    EXPECT_FALSE(ended) << c.target;
    EXPECT_LT(took, 3.0) << c.target;
  }
}

TEST(LinuxPrinterTest, TheTargetComesFromTheVariableTheSpoolerOrTheParallelPort) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() + "/both");
  std::filesystem::create_directories(dir.path() + "/lpr_only");
  Script(dir, "both/lp", "exit 0");
  Script(dir, "both/lpr", "exit 0");
  Script(dir, "lpr_only/lpr", "exit 0");
  dir.Write("lpr_only/lp", "not executable");
  const std::string both = dir.path() + "/both", lpr_only = dir.path() + "/lpr_only";
  const struct {
    const char* variable;
    std::string path;
    std::string target;
  } cases[] = {
      {"/dev/usb/lp0", both, "/dev/usb/lp0"},
      {"|lpr -P office", "", "|lpr -P office"},
      {nullptr, both, "|lp"},
      {"", lpr_only, "|lpr"},
      {nullptr, lpr_only + ":" + both, "|lp"},  // lp anywhere comes first
      {nullptr, dir.path(), "/dev/lp0"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::PrinterTarget(c.variable, c.path.c_str()), c.target) << c.path;
}

TEST(LinuxPrinterTest, TheDefaultPrinterFollowsTheEnvironment) {
  TempDir dir;
  ::setenv("RINGLORE_PRINTER", "memo.prn", 1);
  LinuxPrinter printer;
  EXPECT_TRUE(PrintJob(printer, {"a\r\n"}));
  ::setenv("RINGLORE_PRINTER", ("|tee " + dir.path() + "/piped.prn").c_str(), 1);
  EXPECT_TRUE(PrintJob(printer, {"b\r\n"}));
  ::unsetenv("RINGLORE_PRINTER");
  EXPECT_EQ(dir.Read("memo.prn"), "a\r\n");
  EXPECT_EQ(dir.Read("piped.prn"), "b\r\n");
}

}  // namespace
