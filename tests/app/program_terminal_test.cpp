// The built program in a real terminal (a tmux pane) and without one: the
// opening prompt and its letter, Escape giving the terminal back as it was,
// a terminal too small and then enlarged, a terminal type it cannot use, the
// usage text and the error when the output is not a terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/fake_screen.h"
#include "tests/support/tmux.h"

namespace {

using testing_support::TmuxOptions;
using testing_support::TmuxPane;

bool MainScreen(const std::string& capture) {
  return capture.find("Ringlore V1.5") != std::string::npos &&
         TmuxPane::Row(capture, 25).find("Current Time:") != std::string::npos;
}

// Waits for the prompt and answers it with its letter in small type.
void PassPrompt(const TmuxPane& pane) {
  std::string capture;
  ASSERT_TRUE(pane.WaitFor([](const std::string& c) { return TmuxPane::ContinueLetter(c) != 0; }, 20, &capture))
      << capture;
  char letter = TmuxPane::ContinueLetter(capture);
  pane.SendText(std::string(1, static_cast<char>(letter - 'A' + 'a')));
  ASSERT_TRUE(pane.WaitFor(MainScreen, 10, &capture)) << capture;
}

// The program ended with status 0 and gave the terminal back: line settings
// as before, the normal screen with a visible cursor, nothing left drawn.
void ExpectRestored(const TmuxPane& pane) {
  EXPECT_EQ(pane.WaitForExit(10), 0);
  EXPECT_FALSE(pane.SttyBefore().empty());
  EXPECT_EQ(pane.SttyAfter(), pane.SttyBefore());
  EXPECT_EQ(pane.Format("#{alternate_on}"), "0");
  EXPECT_EQ(pane.Format("#{cursor_flag}"), "1");
  std::string capture = pane.Capture();
  EXPECT_EQ(capture.find_first_not_of(" \n"), std::string::npos) << capture;
}

class ProgramTerminalTest : public ::testing::Test {
 protected:
  TmuxOptions Options(std::vector<std::string> args = {"/N"}) {
    TmuxOptions o;
    o.dir = dir_.path();
    o.args = std::move(args);
    return o;
  }
  testing_support::TempDir dir_;
};

TEST_F(ProgramTerminalTest, PromptLetterContinuesAndEscapeRestoresTheTerminal) {
  TmuxPane pane(Options());
  // The prompt slides up to row 16.
  std::string capture;
  ASSERT_TRUE(pane.WaitFor([](const std::string& c) { return TmuxPane::ContinueLetter(TmuxPane::Row(c, 16)) != 0; }, 20,
                           &capture))
      << capture;
  const char letter = TmuxPane::ContinueLetter(capture);
  EXPECT_NE(capture.find("Version 1.5"), std::string::npos);
  EXPECT_NE(capture.find("Load Toggles: /M(Mono) /C(Color) /N(No Modem)"), std::string::npos);
  // The letter blinks in bright white on black.
  std::string colours = pane.CaptureWithAttributes();
  EXPECT_NE(TmuxPane::Row(colours, 16).find(std::string("\x1b[5m\x1b[97m") + letter), std::string::npos)
      << TmuxPane::Row(colours, 16);

  // Any other key is dropped; the letter in small type continues.
  pane.SendText(letter == 'Q' ? "R" : "Q");
  pane.SendKeys("F2");
  pane.SendText(std::string(1, static_cast<char>(letter - 'A' + 'a')));
  ASSERT_TRUE(pane.WaitFor(MainScreen, 10, &capture)) << capture;
  // The clock runs.
  std::string first = TmuxPane::Row(capture, 25);
  EXPECT_TRUE(pane.WaitFor([&](const std::string& c) { return TmuxPane::Row(c, 25) != first; }, 3))
      << "the clock did not move: " << first;

  pane.SendKeys("Escape");
  ExpectRestored(pane);
}

TEST_F(ProgramTerminalTest, ATooSmallTerminalGetsANoticeAndTheProgramCarriesOn) {
  TmuxOptions o = Options();
  o.cols = 70;
  o.rows = 20;
  TmuxPane pane(o);
  std::string capture;
  ASSERT_TRUE(pane.WaitFor(
      [](const std::string& c) { return c.find("at least 80 x 25; this one is 70 x 20") != std::string::npos; }, 10,
      &capture))
      << capture;
  pane.Resize(80, 25);
  PassPrompt(pane);

  // Made too small on the main screen, and big enough again: the same screen.
  capture = pane.Capture();
  auto above_clock = [](const std::string& c) { return c.substr(0, c.find(TmuxPane::Row(c, 25))); };
  const std::string before = above_clock(capture);
  pane.Resize(79, 30);
  ASSERT_TRUE(pane.WaitForText("this one is 79 x 30", 5)) << pane.Capture();
  pane.Resize(80, 25);
  ASSERT_TRUE(
      pane.WaitFor([&](const std::string& c) { return MainScreen(c) && above_clock(c) == before; }, 5, &capture))
      << capture;

  pane.SendKeys("Escape");
  ExpectRestored(pane);
}

TEST_F(ProgramTerminalTest, SigtermAtThePromptEndsAsEscapeDoes) {
  TmuxPane pane(Options());
  ASSERT_TRUE(pane.WaitForText("TO CONTINUE", 20)) << pane.Capture();
  ASSERT_GT(pane.ProgramPid(), 0);
  ASSERT_EQ(::kill(pane.ProgramPid(), SIGTERM), 0);
  ExpectRestored(pane);
}

TEST_F(ProgramTerminalTest, ATerminalTypeItCannotUseIsNamedBeforeTheScreenIsTaken) {
  struct Case {
    std::string term, line;
  };
  const Case cases[] = {
      {"no-such-terminal", "rlore: unknown terminal type 'no-such-terminal'"},
      {"dumb", "rlore: TERM=dumb cannot position the cursor"},
  };
  for (const Case& c : cases) {
    TmuxOptions o = Options();
    o.env = {"TERM=" + c.term};
    TmuxPane pane(o);
    EXPECT_EQ(pane.WaitForExit(10), 1) << c.term;
    std::string capture = pane.Capture();
    EXPECT_EQ(TmuxPane::Row(capture, 1), c.line) << capture;
    EXPECT_EQ(TmuxPane::Row(capture, 2), "") << c.term;
    EXPECT_EQ(pane.SttyAfter(), pane.SttyBefore()) << c.term;
  }
}

// Runs the program with standard input from /dev/null and its output into
// files; the exit status, with what it wrote to each.
struct Detached {
  int status = -1;
  std::string out, err;
};

Detached RunDetached(const std::string& dir, const std::vector<std::string>& args) {
  Detached d;
  const std::string out = dir + "/stdout", err = dir + "/stderr";
  pid_t pid = ::fork();
  if (pid == 0) {
    int in = ::open("/dev/null", O_RDONLY);
    int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || o < 0 || e < 0 || ::dup2(in, 0) < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0) ::_exit(125);
    std::vector<char*> argv{const_cast<char*>(RINGLORE_BINARY)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(RINGLORE_BINARY, argv.data());
    ::_exit(126);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  d.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::FILE* f = std::fopen(out.c_str(), "rb");
  for (int c; f != nullptr && (c = std::fgetc(f)) != EOF;) d.out += static_cast<char>(c);
  if (f != nullptr) std::fclose(f);
  f = std::fopen(err.c_str(), "rb");
  for (int c; f != nullptr && (c = std::fgetc(f)) != EOF;) d.err += static_cast<char>(c);
  if (f != nullptr) std::fclose(f);
  return d;
}

TEST_F(ProgramTerminalTest, WithoutATerminalAOneLineErrorAndAFailure) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, std::vector<std::string>{"/N"}}) {
    Detached d = RunDetached(dir_.path(), args);
    EXPECT_NE(d.status, 0);
    EXPECT_EQ(d.err, "rlore: standard input and output must be a terminal\n");
    EXPECT_EQ(d.out, "");
  }
  EXPECT_FALSE(dir_.Exists("PHONELIS"));  // nothing of start-up happened
}

TEST_F(ProgramTerminalTest, TheUsageTextNeedsNoTerminal) {
  Detached d = RunDetached(dir_.path(), {"/X"});
  EXPECT_EQ(d.status, 0);
  EXPECT_EQ(d.out,
            "Type RLORE /C for color, RLORE /M for monochrome, or RLORE /N for no modem.\r\n"
            "Type RLORE /S to disable snow on CGA's, RLORE /Ix (x is an IRQ# to force.)\r\n"
            "Set modem speed with /300, /1200, /2400, /9600.  Default is /300 for 300BPS.\r\n");
  EXPECT_EQ(d.err, "");
}

}  // namespace
