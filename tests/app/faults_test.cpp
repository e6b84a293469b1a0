// The built program when a device or a program it relies on fails: the
// modem's serial device vanishing mid-dial, a printer that takes nothing, a
// print command that refuses the job, a viewer that is not there. Each
// shows its message, never hangs or spins, and leaves the program usable.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "tests/app/program_checks.h"
#include "tests/app/program_files.h"
#include "tests/support/fake_screen.h"
#include "tests/support/processes.h"
#include "tests/support/pty.h"

namespace faults {
namespace {

using Clock = std::chrono::steady_clock;
using testing_support::CpuSecondsOf;

// Runs the built program in a tmux pane on a temporary directory and hands it a failing device or
// command through RINGLORE_ environment variables. Each test writes the data files, starts the
// pane, passes the opening screen, waits for a clear main screen and then sends the keys that
// reach the fault. The program draws in its own time, so a test waits for the expected screen
// before it sends the next key. At the end Escape has to leave the program normally, which shows
// that it survived the fault.
const std::string kModemMessage = "  The Modem Is Not Responding.  Use Configure To Set Another COM Port.";
const std::string kNotReady = " The Printer Is Not Ready! Press 'Escape' to Exit or 'Enter' to Try Again. ";
// A char array, so that a ViewerCase can hold it as a plain pointer.
const char kViewerMissing[] = "  The File VIEW.COM Is Missing.  ";

// Measured on the steady clock, so a change of the system time cannot distort it.
double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The test holds the master side of a pseudo terminal and the program opens the slave side as its
// COM2. Closing the master in the middle of a dial acts like a device being unplugged.
TEST(SerialDeviceGone, MidDialEndsTheDialWithoutSpinning) {
  testing_support::TempDir dir;
  testing_support::Pty modem;
  // Starts before the program does, so that the commands it sends from its first moment on are
  // captured.
  modem.StartRecording(true);
  dir.Write("PHONELIS", DirectoryFile(3));
  ModemSettings settings;
  settings.logCalls = 2;
  settings.hangupWait = 3;
  settings.commandDelay = 1;
  dir.Write("CONFDAT.DAT", SettingsFile(settings));
  testing_support::TmuxOptions options;
  options.dir = dir.path();
  options.env = {"RINGLORE_COM2=" + modem.slave_path()};
  testing_support::TmuxPane program(options);
  ASSERT_TRUE(PassOpeningScreen(program)) << program.Capture();
  ASSERT_TRUE(program.WaitFor(MainScreenClear)) << program.Capture();

  program.SendKeys("Enter");
  ASSERT_TRUE(program.WaitForText("Ready to Dial")) << program.Capture();
  program.SendKeys("Enter");
  ASSERT_TRUE(program.WaitForText("Now Dialing")) << program.Capture();
  std::vector<testing_support::Pty::Line> sent = modem.StopRecording();
  // Has to stop the test here, since back() on an empty vector is undefined.
  ASSERT_FALSE(sent.empty());
  // Compares the first 12 characters, the dial command and the number of the first entry, and
  // leaves open what follows them.
  EXPECT_EQ(sent.back().text.substr(0, 12), "ATDT555-1001");

  // The device goes away while the dial window waits for its hang-up time.
  const double cpu_before = CpuSecondsOf(program.ProgramPid());
  const auto gone = Clock::now();
  // The processor time and the clock are read before this, so the reaction to the loss is fully
  // measured.
  modem.CloseMaster();
  std::string screen;
  ASSERT_TRUE(program.WaitFor(
      [&](const std::string& s) {
        // Keeps the last screen seen, because two endings are accepted and the steps below depend
        // on which one came.
        screen = s;
        return s.find(kModemMessage) != std::string::npos || MainScreenClear(s);
      },
      settings.hangupWait + 10))
      << program.Capture();
  const double waited = SecondsSince(gone);
  const double cpu = CpuSecondsOf(program.ProgramPid()) - cpu_before;
  // A loop that spins on the gone device takes all of it.
  EXPECT_LT(cpu, 0.3 * waited) << cpu << " s of processor time in " << waited << " s";

  // After the modem message the setup menu follows; Escape leaves it.
  if (screen.find(kModemMessage) != std::string::npos) {
    ASSERT_TRUE(program.WaitForText("SETUP MENU")) << program.Capture();
    program.SendKeys("Escape");
  }
  ASSERT_TRUE(program.WaitFor(MainScreenClear)) << program.Capture();
  // A second measurement, because a program that is quiet in the dial window could still poll the
  // lost device from the main screen. Two seconds may cost 0.1 at most, or 5 percent.
  const double idle_before = CpuSecondsOf(program.ProgramPid());
  std::this_thread::sleep_for(std::chrono::seconds(2));
  EXPECT_LT(CpuSecondsOf(program.ProgramPid()) - idle_before, 0.1) << "idle at the main screen with the device gone";
  ExpectExitOnEscape(program);
}

// A print command that fails its first run and prints the second.
const char kSecondTimeLucky[] =
    "#!/bin/sh\n"
    "n=$(cat runs 2>/dev/null || echo 0)\n"
    "echo $((n + 1)) > runs\n"
    "[ \"$n\" -ge 1 ] || exit 1\n"
    "cat > printed\n";

// One way for printing to fail. After the first failure the test presses Enter once, and
// retry_prints says whether that second attempt succeeds.
struct PrinterCase {
  const char* name;
  // A value that starts with | names a command which receives the listing on its standard input;
  // otherwise it is a path to write to.
  const char* printer;  // RINGLORE_PRINTER; "script" for kSecondTimeLucky
  bool retry_prints;    // Enter at the retry prompt gets the listing out
};

// GoogleTest finds this by overload and shows the name in its messages, instead of the raw bytes
// of the struct.
void PrintTo(const PrinterCase& c, std::ostream* out) { *out << c.name; }

class FailingPrinter : public ::testing::TestWithParam<PrinterCase> {};

TEST_P(FailingPrinter, OffersTheRetryAndGoesBackToTheMainScreen) {
  const PrinterCase& c = GetParam();
  testing_support::TempDir dir;
  dir.Write("PHONELIS", DirectoryFile(3));
  std::string printer = c.printer;
  // The table can hold only a placeholder here, since the script's path is not known until the
  // temporary directory exists.
  if (printer == "script") {
    dir.Write("print.sh", kSecondTimeLucky);
    ::chmod((dir.path() + "/print.sh").c_str(), 0755);
    printer = "|" + dir.path() + "/print.sh";
  }
  testing_support::TmuxOptions options;
  options.args = {"/N"};
  options.dir = dir.path();
  options.env = {"RINGLORE_PRINTER=" + printer};
  testing_support::TmuxPane program(options);
  ASSERT_TRUE(PassOpeningScreen(program)) << program.Capture();
  ASSERT_TRUE(program.WaitFor(MainScreenClear)) << program.Capture();

  program.SendText("p");
  ASSERT_TRUE(program.WaitForText("Press 'Enter' To Print The Phone Directory")) << program.Capture();
  program.SendKeys("Enter");
  std::string screen;
  ASSERT_TRUE(program.WaitFor([&](const std::string& s) {
    // Keeps the very screen that matched, so the column is checked on the same picture and not on
    // a later capture.
    screen = s;
    return s.find(kNotReady) != std::string::npos;
  })) << program.Capture();
  EXPECT_EQ(ColumnOf(testing_support::TmuxPane::Row(screen, 8), kNotReady), 3) << screen;

  program.SendKeys("Enter");
  if (c.retry_prints) {
    ASSERT_TRUE(program.WaitFor(MainScreenClear)) << program.Capture();
    // The script counts its runs: the first finds no file, writes 1 and fails; the second reads 1,
    // writes 2 and prints. A 2 therefore means one failure and one retry, with no further
    // attempts.
    EXPECT_EQ(dir.Read("runs"), "2\n");
    const std::string listing = dir.Read("printed");
    // The listing opens with a form feed.
    EXPECT_EQ(listing.substr(0, 1), "\f");
    // The name, a blank and 13 dashes fill 21 characters, the width of the name field, before the
    // number follows.
    EXPECT_NE(listing.find("Entry 3 " + std::string(13, '-') + " 555-1003 " + std::string(8, '-') + " note 3"),
              std::string::npos)
        << listing;
  } else {
    // The printer fails again: the prompt stays until Escape.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // The prompt from the first failure may still be on screen right after Enter. Without the
    // pause above, this wait could match that old prompt and prove nothing about the retry.
    ASSERT_TRUE(program.WaitForText(kNotReady)) << program.Capture();
    program.SendKeys("Escape");
    ASSERT_TRUE(program.WaitFor(MainScreenClear)) << program.Capture();
  }
  ExpectExitOnEscape(program);
}

// Writing to /dev/full fails with a full device error, and the command false exits with a failure
// without printing. The last argument turns the case name into the test's suffix, so names have to
// be made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Printers, FailingPrinter,
                         ::testing::Values(PrinterCase{"DeviceFull", "/dev/full", false},
                                           PrinterCase{"CommandFails", "|false", false},
                                           PrinterCase{"CommandFailsOnce", "script", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ViewerCase {
  const char* name;
  const char* viewer;   // RINGLORE_VIEWER
  // Keys are separated by blanks: "x F1" presses x and then F1, which asks for help from inside
  // the setup menu.
  const char* keys;     // typed at the main screen, as tmux names them
  const char* message;  // "" when none is shown
};

void PrintTo(const ViewerCase& c, std::ostream* out) { *out << c.name; }

class ViewerFaults : public ::testing::TestWithParam<ViewerCase> {};

TEST_P(ViewerFaults, ShowTheMessageAndReturnToTheMainScreen) {
  const ViewerCase& c = GetParam();
  testing_support::TempDir dir;
  dir.Write("PHONELIS", DirectoryFile(3));
  // Gives the v key a call log to open, so that the viewer is the part that fails.
  dir.Write("DIALLOG.LOG", LogHeader());
  testing_support::TmuxOptions options;
  options.args = {"/N"};
  options.dir = dir.path();
  options.env = {std::string("RINGLORE_VIEWER=") + c.viewer};
  testing_support::TmuxPane program(options);
  ASSERT_TRUE(PassOpeningScreen(program)) << program.Capture();
  ASSERT_TRUE(program.WaitFor(MainScreenClear)) << program.Capture();
  // The reference picture for the end of the test, taken before any key is sent.
  const std::string before = program.Capture();

  program.SendKeys(c.keys);
  // An empty message marks a viewer that starts but ends with a failure; the program is expected
  // to carry on without a word.
  if (*c.message != '\0') {
    std::string screen;
    ASSERT_TRUE(program.WaitFor([&](const std::string& s) {
      screen = s;
      return s.find(c.message) != std::string::npos;
    })) << program.Capture();
    EXPECT_EQ(ColumnOf(testing_support::TmuxPane::Row(screen, 8), c.message), 22) << screen;
  }
  // No further key is sent, so the message has to go away by itself, and so does the setup menu in
  // the case that opened it. The search for the newline starts at size - 2 to skip the one that
  // ends the capture, and so finds the end of row 24.
  ASSERT_TRUE(program.WaitFor([&](const std::string& s) {
    // Rows 1 to 24 as before: row 25 holds the running clock.
    return MainScreenClear(s) &&
           s.substr(0, s.rfind('\n', s.size() - 2)) == before.substr(0, before.rfind('\n', before.size() - 2));
  })) << program.Capture();
  ExpectExitOnEscape(program);
}

// /nonexistent cannot be started at all, while false starts and reports failure, so the two values
// cover different paths.
INSTANTIATE_TEST_SUITE_P(Viewers, ViewerFaults,
                         ::testing::Values(ViewerCase{"HelpViewerMissing", "/nonexistent", "F1", kViewerMissing},
                                           ViewerCase{"LogViewerMissing", "/nonexistent", "v", kViewerMissing},
                                           ViewerCase{"SetupMenuHelpViewerMissing", "/nonexistent", "x F1",
                                                      kViewerMissing},
                                           ViewerCase{"ViewerFails", "false", "F1", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace faults
