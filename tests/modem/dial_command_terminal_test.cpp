// The built program in a real terminal (an 80 x 25 tmux pane) dialing
// through RINGLORE_DIALER with a recording command: the exact words a list
// entry and the keypad give, the call timer and the log line as for a
// modem call, a command that cannot start and one that fails. Every COM
// port names a pseudo-terminal that is watched: no serial device may be
// opened in the whole run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "core/settings.h"
#include "modem/call_log.h"
#include "tests/support/directory_records.h"
#include "tests/support/fake_screen.h"
#include "tests/support/has.h"
#include "tests/support/processes.h"
#include "tests/support/pty.h"
#include "tests/support/tmux.h"

namespace {

using testing_support::TmuxPane;
using Words = std::vector<std::string>;
using testing_support::Has;

// Writes its words, one a line, and "--" to <script>.args; says "ringing".
const char kRecorder[] = "#!/bin/sh\n{ printf '%s\\n' \"$@\"; echo --; } >> \"$0.args\"\necho ringing\n";
const char kFailing[] = "#!/bin/sh\necho no phone found\nexit 1\n";

class DialCommandTerminalTest : public ::testing::Test {
 protected:
  DialCommandTerminalTest() {
    watch_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(inotify_add_watch(watch_, pty_.slave_path().c_str(), IN_OPEN), 0);
  }
  ~DialCommandTerminalTest() override { close(watch_); }

  std::string Script(const std::string& name, const std::string& text) const {
    dir_.Write(name, text);
    std::string path = dir_.path() + "/" + name;
    chmod(path.c_str(), 0755);
    return path;
  }
  testing_support::TmuxOptions Options(const std::string& dialer) const {
    testing_support::TmuxOptions options;
    options.dir = dir_.path();
    options.env = {"TERM=xterm-256color", "RINGLORE_DIALER=" + dialer};
    for (int port = 1; port <= 4; ++port)
      options.env.push_back("RINGLORE_COM" + std::to_string(port) + "=" + pty_.slave_path());
    options.unset = {"RINGLORE_HANGUP"};
    return options;
  }
  void WriteFiles(const std::vector<core::Entry>& records, const std::string& prefix, int hangup_wait = 2) const {
    dir_.Write("PHONELIS", testing_support::FileOf(records));
    core::SettingsRecord settings;
    settings.hangupWait = hangup_wait;
    settings.dialPrefix = prefix;
    dir_.Write("CONFDAT.DAT", core::FormatSettings(settings));
  }
  // No open of the watched device, no byte at its other end.
  void ExpectPortUntouched() {
    char events[4096];
    EXPECT_LE(read(watch_, events, sizeof events), 0) << "a serial device was opened";
    EXPECT_EQ(pty_.ReadQuiet(50), "");
  }
  // The recorder's runs, each a list of words.
  std::vector<Words> Recorded(const std::string& script) const {
    std::vector<Words> runs(1);
    std::string text = dir_.Read(script.substr(dir_.path().size() + 1) + ".args");
    size_t at = 0;
    while (at < text.size()) {
      size_t end = text.find('\n', at);
      std::string word = text.substr(at, end - at);
      at = end + 1;
      if (word == "--")
        runs.emplace_back();
      else
        runs.back().push_back(word);
    }
    runs.pop_back();
    return runs;
  }

  testing_support::TempDir dir_;
  testing_support::Pty pty_;
  int watch_ = -1;
};

bool MainScreenReady(const std::string& c) { return TmuxPane::MainScreenReady(c, "Cora Dial"); }

void PassOpeningScreen(const TmuxPane& pane) {
  std::string capture;
  ASSERT_TRUE(pane.OpenMainScreen(20, &capture, "Cora Dial")) << capture;
  EXPECT_FALSE(Has(pane.Capture(), "Not Responding"));
}

// Enter on the main screen and on the Ready window: the first entry dialled.
void DialTheFirstEntry(const TmuxPane& pane) {
  pane.SendKeys("Enter");
  ASSERT_TRUE(pane.WaitForText("Ready to Dial: Cora Dial")) << pane.Capture();
  pane.SendKeys("Enter");
}

// Enter on the Ready window, the command's output in the dial window, and
// the window closed at the hang-up wait with the call timer running.
void DialAndWaitForTheCall(const TmuxPane& pane, const std::string& name) {
  ASSERT_TRUE(pane.WaitForText("Ready to Dial: " + name)) << pane.Capture();
  pane.SendKeys("Enter");
  ASSERT_TRUE(pane.WaitForText("Modem Says: ringing")) << pane.Capture();
  ASSERT_TRUE(pane.WaitFor([](const std::string& c) {
    std::string row = TmuxPane::Row(c, 25);
    return !Has(c, "Now Dialing") && Has(row, "Elapsed Time:  00:00:0") && Has(row, "F10-End Call & Write Log");
  })) << pane.Capture();
}

void EndCallWithF10(const TmuxPane& pane) {
  pane.SendKeys("F10");
  ASSERT_TRUE(pane.WaitFor([](const std::string& c) {
    std::string row = TmuxPane::Row(c, 25);
    return !Has(row, "Elapsed Time:") && Has(row, "Current Time:");
  })) << pane.Capture();
}

std::string Today() {
  time_t now = time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  char text[16];
  strftime(text, sizeof text, "%m-%d-%Y", &local);
  return text;
}

// One finished line of the log: its first 45 columns as given, then the
// date, the time and an elapsed time of at most 9 seconds.
void ExpectLogLine(const std::string& line, const std::string& start) {
  EXPECT_EQ(line.substr(0, 45), start) << line;
  EXPECT_EQ(line.substr(45, 10), Today()) << line;
  EXPECT_TRUE(std::regex_match(line.substr(55), std::regex("    \\d\\d:\\d\\d:\\d\\d    00:00:0\\d\r\n"))) << line;
}

TEST_F(DialCommandTerminalTest, EntriesAndTheKeypadDialThroughTheCommand) {
  WriteFiles({testing_support::Record("Cora Dial", "(531) 354-6468"),
              testing_support::Record("Xena Direct", "X(531) 354-6468")},
             "ATDT9,");
  std::string recorder = Script("record", kRecorder);
  // Started from the home folder, written as a shell user would.
  testing_support::TmuxOptions options = Options("~/record --number {} --uri {tel}");
  options.env.push_back("HOME=" + dir_.path());
  TmuxPane pane(options);
  ASSERT_NO_FATAL_FAILURE(PassOpeningScreen(pane));

  pane.SendKeys("Enter");
  ASSERT_NO_FATAL_FAILURE(DialAndWaitForTheCall(pane, "Cora Dial"));
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  ASSERT_NO_FATAL_FAILURE(EndCallWithF10(pane));
  // The X entry, then the keypad: the next dial ends each call's line.
  pane.SendKeys("Down Enter");
  ASSERT_NO_FATAL_FAILURE(DialAndWaitForTheCall(pane, "Xena Direct"));
  pane.SendText("m");
  ASSERT_TRUE(pane.WaitForText("Dial With Prefix")) << pane.Capture();
  pane.SendText("555-CALL");
  ASSERT_TRUE(pane.WaitForText("5552255")) << pane.Capture();
  pane.SendKeys("Enter");
  ASSERT_NO_FATAL_FAILURE(DialAndWaitForTheCall(pane, "Manual Dial"));
  ASSERT_NO_FATAL_FAILURE(EndCallWithF10(pane));
  pane.SendKeys("Escape");
  EXPECT_EQ(pane.WaitForExit(), 0) << pane.Capture();

  EXPECT_EQ(Recorded(recorder), (std::vector<Words>{{"--number", "9,5313546468", "--uri", "tel:95313546468"},
                                                    {"--number", "5313546468", "--uri", "tel:5313546468"},
                                                    {"--number", "5552255", "--uri", "tel:5552255"}}));
  std::string log = dir_.Read("DIALLOG.LOG");
  std::string header = modem::CallLogHeader();
  ASSERT_EQ(log.size(), header.size() + 3 * 81) << log;
  EXPECT_EQ(log.substr(0, header.size()), header);
  ExpectLogLine(log.substr(header.size(), 81), "Cora Dial               #(531) 354-6468      ");
  ExpectLogLine(log.substr(header.size() + 81, 81), "Xena Direct             #(531) 354-6468      ");
  ExpectLogLine(log.substr(header.size() + 162, 81), "Manual Dial             #5552255             ");
  EXPECT_GE(log.substr(header.size() + 71, 8), "00:00:03") << "the first call ran past the wait until F10";
  ExpectPortUntouched();
}

TEST_F(DialCommandTerminalTest, WithoutAPlaceholderTheNumberIsTheLastWord) {
  WriteFiles({testing_support::Record("Cora Dial", "(531) 354-6468")}, "");
  std::string recorder = Script("record", kRecorder);
  TmuxPane pane(Options(recorder));
  ASSERT_NO_FATAL_FAILURE(PassOpeningScreen(pane));
  pane.SendKeys("Enter");
  ASSERT_NO_FATAL_FAILURE(DialAndWaitForTheCall(pane, "Cora Dial"));
  // H with no RINGLORE_HANGUP: nothing happens, no port either.
  pane.SendText("h");
  pane.SendKeys("Escape");
  EXPECT_EQ(pane.WaitForExit(), 0) << pane.Capture();
  EXPECT_EQ(Recorded(recorder), (std::vector<Words>{{"5313546468"}}));
  std::string log = dir_.Read("DIALLOG.LOG");
  ASSERT_EQ(log.size(), modem::CallLogHeader().size() + 81) << "Escape finished the line";
  ExpectPortUntouched();
}

TEST_F(DialCommandTerminalTest, ACommandThatCannotStartIsNamedAndTheProgramGoesOn) {
  WriteFiles({testing_support::Record("Cora Dial", "(531) 354-6468")}, "");
  TmuxPane pane(Options("no-such-dialer {tel}"));
  ASSERT_NO_FATAL_FAILURE(PassOpeningScreen(pane));
  ASSERT_NO_FATAL_FAILURE(DialTheFirstEntry(pane));
  ASSERT_TRUE(pane.WaitForText("The Dial Command no-such-dialer Cannot Be Started.")) << pane.Capture();
  EXPECT_FALSE(Has(TmuxPane::Row(pane.Capture(), 25), "Elapsed Time"));
  // The message goes and the main screen takes keys again.
  ASSERT_TRUE(pane.WaitFor([](const std::string& c) { return !Has(c, "Cannot Be Started") && MainScreenReady(c); }))
      << pane.Capture();
  pane.SendKeys("Enter");
  ASSERT_TRUE(pane.WaitForText("Ready to Dial: Cora Dial")) << pane.Capture();
  pane.SendKeys("Escape");
  ASSERT_TRUE(pane.WaitFor([](const std::string& c) { return !Has(c, "Ready to Dial"); })) << pane.Capture();
  pane.SendKeys("Escape");
  EXPECT_EQ(pane.WaitForExit(), 0) << pane.Capture();
  EXPECT_FALSE(dir_.Exists("DIALLOG.LOG"));
  ExpectPortUntouched();
}

TEST_F(DialCommandTerminalTest, ACommandThatFailsEndsTheCallAndItsLogLine) {
  WriteFiles({testing_support::Record("Cora Dial", "(531) 354-6468")}, "");
  std::string failing = Script("failing", kFailing);
  TmuxPane pane(Options(failing));
  ASSERT_NO_FATAL_FAILURE(PassOpeningScreen(pane));
  ASSERT_NO_FATAL_FAILURE(DialTheFirstEntry(pane));
  ASSERT_TRUE(pane.WaitForText("The Dial Command " + failing.substr(0, 20))) << pane.Capture();
  EXPECT_TRUE(Has(pane.Capture(), "Ended With Code 1.")) << pane.Capture();
  EXPECT_FALSE(Has(TmuxPane::Row(pane.Capture(), 25), "Elapsed Time")) << pane.Capture();
  std::string log = dir_.Read("DIALLOG.LOG");
  std::string header = modem::CallLogHeader();
  ASSERT_EQ(log.size(), header.size() + 81) << log;
  ExpectLogLine(log.substr(header.size()), "Cora Dial               #(531) 354-6468      ");
  ASSERT_TRUE(pane.WaitFor(MainScreenReady)) << pane.Capture();
  pane.SendKeys("Escape");
  EXPECT_EQ(pane.WaitForExit(), 0) << pane.Capture();
  EXPECT_EQ(dir_.Read("DIALLOG.LOG"), log) << "nothing more was written at the exit";
  ExpectPortUntouched();
}

// A dial command that floods its output costs little while the dial window
// shows it (its pipe pushes back) and after (its output discarded once a
// second); one that ignores SIGTERM too ends with the program, with all it
// started (SIGTERM to its process group, SIGKILL after 2 s).
TEST_F(DialCommandTerminalTest, ACommandStillRunningEndsWithTheProgram) {
  struct Case {
    const char* name;
    const char* script;
  };
  const Case cases[] = {
      {"flood", "#!/bin/sh\necho $$ > \"$0.pid\"\necho ringing\nexec yes ringing\n"},
      {"deaf", "#!/bin/sh\necho $$ > \"$0.pid\"\ntrap '' TERM\necho ringing\nwhile :; do sleep 1; done\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFiles({testing_support::Record("Cora Dial", "(531) 354-6468")}, "");
    std::string script = Script(c.name, c.script);
    TmuxPane pane(Options(script));
    ASSERT_NO_FATAL_FAILURE(PassOpeningScreen(pane));
    ASSERT_NO_FATAL_FAILURE(DialTheFirstEntry(pane));
    ASSERT_TRUE(pane.WaitForText("Modem Says: ringing")) << pane.Capture();
    const pid_t program = pane.ProgramPid();
    // While the window is up, and after it closed at the hang-up wait.
    for (const char* when : {"window up", "window closed"}) {
      const double before = testing_support::CpuSecondsOf(program);
      std::this_thread::sleep_for(std::chrono::seconds(2));
      // A loop that spins on the pipe would take the whole 2 s.
      EXPECT_LT(testing_support::CpuSecondsOf(program) - before, 0.5) << when << ": over 25 % of a core";
      if (std::string(when) == "window up") {
        ASSERT_TRUE(pane.WaitFor([](const std::string& s) { return !Has(s, "Now Dialing"); })) << pane.Capture();
      }
    }
    const pid_t command = std::stoi(dir_.Read(std::string(c.name) + ".pid"));
    ASSERT_GT(testing_support::LiveInGroup(command), 0) << "the command runs on";
    pane.SendKeys("F10 Escape");
    EXPECT_EQ(pane.WaitForExit(), 0) << pane.Capture();
    EXPECT_EQ(testing_support::LiveInGroup(command), 0) << "the command's process group outlived the program";
    ExpectPortUntouched();
  }
}

// The command's output in UTF-8 shows in code page 437, as an imported name
// does ("ä" is code 132, which the pane draws as "ä" again), also when a
// character comes in two writes; output that is not UTF-8 (code page 437
// itself, ASCII with its double quotes) shows as it is written.
TEST_F(DialCommandTerminalTest, UtfEightOutputShowsInCodePage437) {
  struct Case {
    const char* name;
    const char* script;
    const char* before_go;  // shown while the command waits for "$0.go"
    const char* shown;
  };
  const char kWaitForGo[] = "while [ ! -e \"$0.go\" ]; do sleep 0.05; done\n";
  const std::string split = std::string("#!/bin/sh\nprintf 'ringing l\\303'\n") + kWaitForGo + "printf '\\244uft\\n'\n";
  const Case cases[] = {
      {"whole", "#!/bin/sh\nprintf 'ringing l\\303\\244uft\\n'\n", nullptr, "Modem Says: ringing l\u00e4uft"},
      {"split", split.c_str(), "Modem Says: ringing l", "Modem Says: ringing l\u00e4uft"},
      {"cp437", "#!/bin/sh\nprintf 'ringing l\\204uft \"ok\" \\303\\n'\n", nullptr,
       "Modem Says: ringing l\u00e4uft \"ok\" \u251c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFiles({testing_support::Record("Cora Dial", "(531) 354-6468")}, "", 30);
    std::string script = Script(c.name, c.script);
    TmuxPane pane(Options(script));
    ASSERT_NO_FATAL_FAILURE(PassOpeningScreen(pane));
    ASSERT_NO_FATAL_FAILURE(DialTheFirstEntry(pane));
    if (c.before_go != nullptr) {
      ASSERT_TRUE(pane.WaitForText(c.before_go)) << pane.Capture();
      const std::string screen = pane.Capture();
      const size_t says = screen.find("Modem Says:");
      EXPECT_FALSE(Has(screen.substr(says, screen.find('\n', says) - says), "\u251c")) << screen;
      dir_.Write(std::string(c.name) + ".go", "");
    }
    EXPECT_TRUE(pane.WaitForText(c.shown)) << pane.Capture();
    pane.SendKeys("Escape");
    ASSERT_TRUE(pane.WaitFor([](const std::string& s) { return !Has(s, "Now Dialing"); })) << pane.Capture();
    pane.SendKeys("F10 Escape");
    EXPECT_EQ(pane.WaitForExit(), 0) << pane.Capture();
  }
}

}  // namespace
