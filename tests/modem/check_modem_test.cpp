// rlore --check-modem: which port and speed it checks (the fake platform),
// and the real program without a terminal on the pseudo-terminal modem
// stand-in and on devices that cannot serve: missing, a plain file, held
// by another process, one the user may not open.
#include "modem/modem.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/settings.h"
#include "platform/linux/modem_check.h"
#include "tests/support/another_user.h"
#include "tests/support/fake_screen.h"
#include "tests/support/has.h"
#include "tests/support/lock_folder.h"
#include "tests/support/pty.h"

namespace {

using testing_support::Has;

// --- Which port, at which speed ---------------------------------------------

class CheckModemTarget : public testing_support::FakeScreenTest {};

// The rows share one dir_, so their order counts: the two rows with port 0 need the folder still
// without CONFDAT.DAT, and the file written for the third row stays for those after it.
TEST_F(CheckModemTarget, ThePortOfTheSettingsOrTheOneNamed) {
  struct Case {
    std::string target;
    int port;  // CONFDAT.DAT's, 0: no file yet
    std::string device;
    // The speed comes from the settings even when the target names another port: "com4" with COM3
    // at 2400 in the file gives /dev/ttyS3, one less than the COM number, still at 2400. Without a
    // file it is 300.
    long speed;
  };
  const Case cases[] = {
      // Without CONFDAT.DAT, then with one for COM3 at 2400.
      {"", 0, "/dev/ttyS1", 300},
      {"COM1", 0, "/dev/ttyS0", 300},
      {"", 3, "/dev/ttyS2", 2400},
      {"com4", 3, "/dev/ttyS3", 2400},
      {"/dev/ttyACM0", 3, "/dev/ttyACM0", 2400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target + " port " + std::to_string(c.port));
    if (c.port != 0) {
      core::SettingsRecord settings;
      settings.comPort = c.port;
      settings.modemSpeed = 2400;
      dir_.Write("CONFDAT.DAT", core::FormatSettings(settings));
    }
    // The fake adds each check to this list. Emptied for each row, it can be compared whole, which
    // also proves that one call checks one device and no more.
    fake_.device_checks.clear();
    std::string report;
    EXPECT_EQ(modem::CheckModem(c.target, report), 0);
    EXPECT_EQ(fake_.device_checks, (std::vector<std::pair<std::string, long>>{{c.device, c.speed}}));
    EXPECT_TRUE(Has(report, c.device + ": checked")) << report;
  }
}

TEST_F(CheckModemTarget, PortsOutsideOneToFour) {
  // "com12" must be taken as port 12 and refused; reading just its first digit would pass it as
  // COM1. The report repeats the target as it was typed, in lower case too.
  for (const char* target : {"COM0", "COM5", "com12"}) {
    std::string report;
    EXPECT_EQ(modem::CheckModem(target, report), 1);
    EXPECT_EQ(report,
              std::string(target) + ": the ports are COM1 to COM4; choose one in the setup menu, or name a device\n");
  }
  EXPECT_TRUE(fake_.device_checks.empty());
}

TEST_F(CheckModemTarget, WithADialCommandItsProgramIsChecked) {
  // The quotes make "my dialer" one word with a blank in it. The report names that word without
  // its quotes and without the {tel} argument.
  fake_.dial_command = "'my dialer' {tel}";
  std::string report;
  EXPECT_EQ(modem::CheckModem("", report), 0);
  EXPECT_EQ(report,
            "RINGLORE_DIALER: my dialer is found\nDialing goes through RINGLORE_DIALER; no serial port is used.\n");
  fake_.programs_missing = {"my dialer"};
  report.clear();
  EXPECT_EQ(modem::CheckModem("", report), 1);
  EXPECT_EQ(report,
            "RINGLORE_DIALER: my dialer is not found or not executable: install it, or correct RINGLORE_DIALER\n");
  // This replaces the list, so "my dialer" counts as found again and the failure can come from the
  // hang-up command alone.
  fake_.programs_missing = {"adb"};
  fake_.hangup_command = "adb shell input keyevent KEYCODE_ENDCALL";
  report.clear();
  EXPECT_EQ(modem::CheckModem("", report), 1);
  EXPECT_TRUE(Has(report, "RINGLORE_HANGUP: adb is not found")) << report;
  // Looked at before COM1 is named below, so that the count of one there belongs to that call.
  EXPECT_TRUE(fake_.device_checks.empty());
  // A device named is checked all the same.
  EXPECT_EQ(modem::CheckModem("COM1", report), 0);
  // The call returned 0 with adb still missing: once a device is named, the result no longer
  // depends on the programs of the dial and hang-up commands.
  EXPECT_EQ(fake_.device_checks.size(), 1u);
}

// --- The real program -------------------------------------------------------

struct Outcome {
  // Stays -1 when the pipe cannot be made or the program dies by a signal, so neither can pass for
  // one of the exit codes 0, 1 and 2 that the tests expect.
  int status = -1;  // exit code
  std::string out;
};

// rlore --check-modem [target] in dir, its input /dev/null, its output on a
// pipe: no terminal anywhere.
Outcome RunCheck(const std::string& dir, const std::vector<std::string>& args,
                 const std::vector<std::pair<std::string, std::string>>& env = {},
                 const std::string& program = RINGLORE_BINARY) {
  int out[2];
  if (pipe(out) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    // A new session has no controlling terminal, so the program cannot reach the tester's terminal
    // through /dev/tty either.
    setsid();
    int null = open("/dev/null", O_RDONLY);
    dup2(null, 0);
    dup2(out[1], 1);
    dup2(out[1], 2);
    close(out[0]);
    // The child leaves with _exit, which skips the exit handlers and buffered output copied from
    // the test process. 126 tells a folder that could not be entered from 127, a program that
    // could not be run.
    if (chdir(dir.c_str()) != 0) _exit(126);
    // The tester's own settings go first and the test's are set afterwards; the other way round, a
    // RINGLORE_CALLERID given in env would be lost.
    unsetenv("RINGLORE_DIALER");
    unsetenv("RINGLORE_HANGUP");
    unsetenv("RINGLORE_CALLERID");
    for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>("--check-modem")};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // The parent's copy of the write end must go before the reading starts: while it is open, read
  // never reports the end of the output and the loop would hang.
  close(out[1]);
  Outcome o;
  char buf[4096];
  ssize_t n;
  while ((n = read(out[0], buf, sizeof buf)) > 0) o.out.append(buf, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  // Waited for only after the output is read to its end. Waiting first could block for good, with
  // the child stuck on a full pipe.
  waitpid(pid, &status, 0);
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return o;
}

// gtest builds the fixture anew for each test, so neither a CONFDAT.DAT nor a recording carries
// over to the next one.
class CheckModemProgram : public ::testing::Test {
 protected:
  testing_support::TempDir dir_;
  testing_support::Pty pty_;
};

TEST_F(CheckModemProgram, TheStandInModemAnswers) {
  core::SettingsRecord settings;
  settings.comPort = 3;
  settings.modemSpeed = 2400;
  dir_.Write("CONFDAT.DAT", core::FormatSettings(settings));
  pty_.StartRecording(true);
  // RINGLORE_COM3 puts the pseudo-terminal in place of /dev/ttyS2, while the port number and speed
  // still come from CONFDAT.DAT.
  Outcome o = RunCheck(dir_.path(), {}, {{"RINGLORE_COM3", pty_.slave_path()}});
  auto lines = pty_.StopRecording();
  const std::string& p = pty_.slave_path();
  EXPECT_EQ(o.status, 0) << o.out;
  for (const std::string& line :
       {"Checking COM3, " + p + ", at 2400 bits per second:\n", p + ": exists\n", p + ": you may read and write it\n",
        p + ": no other program holds it\n",
        p + ": opened at 2400 bits per second, 8 data bits, no parity, 1 stop bit\n",
        p + ": the modem answered AT with OK\n", p + ": the modem gave no identification to ATI\n"})
    EXPECT_TRUE(Has(o.out, line)) << line << "\nin:\n" << o.out;
  // ASSERT rather than EXPECT, since the lines below index the list and must not run when it is
  // shorter.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "AT\r\n");
  EXPECT_EQ(lines[1].text, "ATI\r\n");
}

// With RINGLORE_CALLERID the command goes to the modem after ATI, and the
// check passes only when the modem answers it with OK.
TEST_F(CheckModemProgram, TheCallerIdCommandAnswersOk) {
  struct Case {
    std::string answer;
    int status;
    std::string line;
  };
  const std::string& p = pty_.slave_path();
  const Case cases[] = {
      {"OK", 0, p + ": the modem answered AT+VCID=1 (RINGLORE_CALLERID) with OK: it reports who is calling\n"},
      {"ERROR", 1, p + ": the modem answered AT+VCID=1 (RINGLORE_CALLERID) with ERROR: it has no caller ID"},
  };
  for (const Case& c : cases) {
    // The lambda holds c by reference, which works because the recording is stopped before the
    // loop moves to the next row. AT and ATI get OK in both rows, so only the caller ID answer can
    // change the exit code.
    pty_.StartRecording(
        [&c](const std::string& line) { return line == "AT+VCID=1\r\n" ? c.answer + "\r\n" : "OK\r\n"; });
    Outcome o = RunCheck(dir_.path(), {p}, {{"RINGLORE_CALLERID", "AT+VCID=1"}});
    auto lines = pty_.StopRecording();
    EXPECT_EQ(o.status, c.status) << o.out;
    EXPECT_TRUE(Has(o.out, c.line)) << c.line << "\nin:\n" << o.out;
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].text, "AT+VCID=1\r\n");
  }
}

TEST_F(CheckModemProgram, ASilentDeviceFailsAfterTwoSeconds) {
  // No recording or answering is started on the pseudo-terminal, so the AT goes out and nothing
  // comes back.
  Outcome o = RunCheck(dir_.path(), {pty_.slave_path()});
  EXPECT_EQ(o.status, 1);
  EXPECT_TRUE(Has(o.out, pty_.slave_path() + ": no answer to AT within 2 seconds: check that the modem is switched on"))
      << o.out;
}

TEST_F(CheckModemProgram, AModemThatAnswersErrorIsToldAtOnce) {
  pty_.StartAnswering("ERROR");
  Outcome o = RunCheck(dir_.path(), {pty_.slave_path()});
  auto lines = pty_.StopRecording();
  EXPECT_EQ(o.status, 1);
  EXPECT_TRUE(Has(o.out, pty_.slave_path() + ": the modem answered AT with ERROR: it hears this port")) << o.out;
  // An ERROR that can be read shows that port and speed are right, so advice about the speed would
  // mislead.
  EXPECT_FALSE(Has(o.out, "check the speed")) << o.out;
  ASSERT_EQ(lines.size(), 1u) << "no ATI after the ERROR";
  EXPECT_EQ(lines[0].text, "AT\r\n");
}

TEST_F(CheckModemProgram, TheErrorEndsTheWaitForAnAnswer) {
  // A wait far longer than the test's slack: the answer, not the wait's
  // end, must end the check.
  pty_.StartAnswering("ERROR");
  std::string report;
  auto start = std::chrono::steady_clock::now();
  // Called directly, because the wait can be given here: 120000 ms, twice the 60 s allowed below.
  // If the ERROR did not end the wait, seconds would come out near 120.
  EXPECT_FALSE(platform::CheckModemDevice(pty_.slave_path(), 2400, report, 120000));
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  pty_.StopRecording();
  EXPECT_LT(seconds, 60) << report;
  EXPECT_TRUE(Has(report, "answered AT with ERROR")) << report;
}

TEST_F(CheckModemProgram, DevicesThatCannotServe) {
  dir_.Write("plain", "not a modem\n");
  // Opening a FIFO can block until its other end is opened too. RunCheck has no time limit, so a
  // check that waited there would hang this test instead of failing it.
  ASSERT_EQ(mkfifo((dir_.path() + "/fifo").c_str(), 0600), 0);
  const struct {
    std::string device, line;
  } cases[] = {
      {"/nonexistent/ttyUSB9", "/nonexistent/ttyUSB9: no such device: plug the modem in"},
      {dir_.path() + "/plain", dir_.path() + "/plain: is a plain file, not a terminal device"},
      {dir_.path(), dir_.path() + ": is a directory, not a terminal device"},
      {dir_.path() + "/fifo", dir_.path() + "/fifo: is a FIFO (a named pipe), not a terminal device"},
      {"/dev/null", "/dev/null: is not a terminal device: it has no line settings"},
  };
  // The rows fail at different points: /dev/null is a character device that anyone may open, so
  // its type and permissions pass and only the missing line settings give it away.
  for (const auto& c : cases) {
    Outcome o = RunCheck(dir_.path(), {c.device});
    EXPECT_EQ(o.status, 1) << c.device;
    EXPECT_TRUE(Has(o.out, c.line)) << o.out;
  }
  // A port outside COM1 to COM4, and too many words.
  EXPECT_EQ(RunCheck(dir_.path(), {"COM7"}).status, 1);
  // Too many words are a wrong command line, as for every long option.
  Outcome extra = RunCheck(dir_.path(), {"COM1", "COM2"});
  EXPECT_EQ(extra.status, 2);
  EXPECT_TRUE(Has(extra.out, "--check-modem takes at most one")) << extra.out;
}

TEST_F(CheckModemProgram, ADeviceHeldByAnotherProcessNamesIt) {
  int holder = open(pty_.slave_path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(holder, 0);
  // The child inherits this descriptor, but flock goes by the open file description, so the
  // program's own open of the device still meets the lock.
  ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
  Outcome o = RunCheck(dir_.path(), {pty_.slave_path()});
  close(holder);
  EXPECT_EQ(o.status, 1);
  // The expected text holds this test binary's process name; renaming the binary means changing it
  // here and in the lock file test.
  std::string me = "process " + std::to_string(getpid()) + " (modem_tests), which holds its lock";
  EXPECT_TRUE(Has(o.out, pty_.slave_path() + ": held by another program (" + me + "): end it")) << o.out;
}

// Root is not stopped by another program's exclusive mode: the check sees
// it, sends nothing, and leaves the holder's mode set.
TEST_F(CheckModemProgram, ADeviceInExclusiveModeIsHeldForRootToo) {
  int holder = open(pty_.slave_path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(ioctl(holder, TIOCEXCL), 0);
  Outcome o = RunCheck(dir_.path(), {pty_.slave_path()});
  // Starts at 0, so an ioctl that fails cannot look like a mode still set. The mode is read
  // through the holder before it is closed.
  int exclusive = 0;
  EXPECT_EQ(ioctl(holder, TIOCGEXCL, &exclusive), 0);
  close(holder);
  EXPECT_EQ(o.status, 1);
  EXPECT_TRUE(Has(o.out, pty_.slave_path() + ": held by another program")) << o.out;
  EXPECT_EQ(pty_.ReadQuiet(100), "") << "not one byte reached it";
  EXPECT_EQ(exclusive, 1);
}

// The lock file has the device's real name; the device is named through a
// symlink, as /dev/modem is.
TEST_F(CheckModemProgram, ADeviceWithALiveUucpLockIsHeld) {
  if (!testing_support::OwnLockFolder()) GTEST_SKIP() << "needs a mount namespace of its own for /var/lock";
  // The last part of the path alone: /dev/pts/7 gives "7" and the lock file LCK..7. A check that
  // used the symlink's name would look for LCK..modem and miss it.
  std::string base = pty_.slave_path().substr(pty_.slave_path().rfind('/') + 1);
  std::string lock = "/var/lock/LCK.." + base;
  // The number is this test's own process, which is alive, so the lock is not stale. The unnamed
  // stream closes at the end of the statement, so the file is complete before the program looks.
  std::ofstream(lock) << "     " << getpid() << "\n";
  // Gone with the test: a later test's pseudo-terminal may get the number.
  struct Removed {
    // A destructor also runs when an ASSERT below leaves the test early. The path is only referred
    // to, so it must be declared before this object.
    const std::string& path;
    ~Removed() { std::remove(path.c_str()); }
  } removed{lock};
  const std::string link = dir_.path() + "/modem";
  ASSERT_EQ(symlink(pty_.slave_path().c_str(), link.c_str()), 0);
  Outcome o = RunCheck(dir_.path(), {link});
  EXPECT_EQ(o.status, 1);
  EXPECT_TRUE(Has(o.out, link + ": held by process " + std::to_string(getpid()) + " (modem_tests) (lock file " + lock +
                             "): end that program first"))
      << o.out;
  EXPECT_EQ(pty_.ReadQuiet(100), "") << "not one byte reached it";
}

// The check run by another user (nobody, when this is root: root passes
// both the permissions and the exclusive mode), its output in a file.
std::string check_output_file;
// Both are globals because CheckAsOrdinaryUser is handed over as a plain function that gets only
// the device and cannot reach the fixture.
std::string check_program;

// Only the exit code goes back through the return value; the text travels in the file. It runs in
// "/", since another user may be unable to enter the test's own folder.
int CheckAsOrdinaryUser(const std::string& device) {
  Outcome o = RunCheck("/", {device}, {}, check_program);
  std::ofstream(check_output_file) << o.out;
  return o.status;
}

class CheckModemAsAnotherUser : public CheckModemProgram {
 protected:
  CheckModemAsAnotherUser() {
    char name[] = "/tmp/rlore-check-XXXXXX";
    int fd = mkstemp(name);
    // mkstemp makes the file readable and writable by its owner alone, but the other user has to
    // write it. fchmod sets the mode whatever the umask is.
    fchmod(fd, 0666);
    close(fd);
    check_output_file = name;
  }
  // In SetUp, not in the constructor: a skip here keeps the test body from running with an empty
  // program path.
  void SetUp() override {
    std::string why;
    check_program = testing_support::ProgramForOtherUser(RINGLORE_BINARY, why);
    if (check_program.empty()) GTEST_SKIP() << why;
  }
  ~CheckModemAsAnotherUser() override { std::remove(check_output_file.c_str()); }
  std::string Output() const {
    std::ifstream in(check_output_file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
};

TEST_F(CheckModemAsAnotherUser, ADeviceTheUserMayNotOpenNamesItsGroup) {
  group* dialout = getgrnam("dialout");
  // Without a dialout group the process's own group serves, so the test also runs on systems that
  // lack it.
  gid_t gid = dialout != nullptr ? dialout->gr_gid : getegid();
  if (geteuid() == 0) {
    ASSERT_EQ(chown(pty_.slave_path().c_str(), 0, gid), 0);
  }
  // As root another user may not; else even the owner may not.
  ASSERT_EQ(chmod(pty_.slave_path().c_str(), geteuid() == 0 ? 0660 : 0), 0);
  // Copied into a string, because getgrgid returns storage that a later group lookup may
  // overwrite.
  std::string group_name = getgrgid(gid)->gr_name;
  EXPECT_EQ(testing_support::RunAsOrdinaryUser(CheckAsOrdinaryUser, pty_.slave_path()), 1);
  std::string out = Output();
  // Mode 0660 shows as crw-rw----, where joining the group helps, so the advice is expected. Mode
  // 0 shows as c---------, where the group has no access either, and the expected text ends with
  // the group's name.
  if (geteuid() == 0) {
    EXPECT_TRUE(Has(out, pty_.slave_path() + ": you may not open it (crw-rw----, group " + group_name +
                             "): run  sudo usermod -aG " + group_name + " $USER  and then log in again"))
        << out;
  } else {
    EXPECT_TRUE(Has(out, pty_.slave_path() + ": you may not open it (c---------, group " + group_name + ")")) << out;
  }
}

TEST_F(CheckModemAsAnotherUser, ADeviceInExclusiveModeIsHeld) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to hand the device to another user";
  // Open to everyone, so that the permissions cannot be what stops the other user; only the
  // exclusive mode is left.
  ASSERT_EQ(chmod(pty_.slave_path().c_str(), 0666), 0);
  int holder = open(pty_.slave_path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(ioctl(holder, TIOCEXCL), 0);
  EXPECT_EQ(testing_support::RunAsOrdinaryUser(CheckAsOrdinaryUser, pty_.slave_path()), 1);
  // The mode belongs to the terminal, not to this descriptor, so it is taken off explicitly before
  // the close.
  ioctl(holder, TIOCNXCL);
  close(holder);
  EXPECT_TRUE(Has(Output(), pty_.slave_path() + ": held by another program")) << Output();
}

}  // namespace
