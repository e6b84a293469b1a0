// The built program in a real terminal: an 80 x 25 tmux pane, a prepared
// PHONELIS, keys sent as a user types them and the pane read back.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program_files.h"
#include "tests/support/fake_screen.h"
#include "tests/support/tmux.h"

namespace {

using testing_support::TmuxPane;

bool StartsWith(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }

// Row 2 names entry as the current one.
bool CurrentEntryIs(const std::string& capture, int entry) {
  return TmuxPane::Row(capture, 2).find("# " + std::to_string(entry) + " ") != std::string::npos;
}

// Rows 1 to 24: row 25 holds the running clock.
std::string AboveClock(const std::string& capture) {
  return capture.substr(0, capture.find(TmuxPane::Row(capture, 25)));
}

TEST(RealTerminal, OpeningListMovesAndEscape) {
  testing_support::TempDir dir;
  const std::string file = faults::DirectoryFile(30);
  dir.Write("PHONELIS", file);
  testing_support::TmuxOptions options;
  options.dir = dir.path();
  options.args = {"/N"};
  options.env = {"TERM=xterm-256color"};
  TmuxPane pane(options);

  // The opening screen asks for a random letter.
  std::string capture;
  ASSERT_TRUE(pane.WaitFor([](const std::string& c) { return TmuxPane::ContinueLetter(c) != 0; }, 15, &capture))
      << capture;
  const char letter = TmuxPane::ContinueLetter(capture);
  pane.SendText(std::string(1, static_cast<char>(letter - 'A' + 'a')));  // either case works

  ASSERT_TRUE(pane.WaitForText("Ringlore V1.5")) << pane.Capture();
  capture = pane.Capture();
  EXPECT_EQ(TmuxPane::Row(capture, 1),
            "╔ F1 - Help ══════════╤════════ Ringlore V1.5 ═════════════════════ Esc - Exit ╗");
  EXPECT_TRUE(StartsWith(TmuxPane::Row(capture, 2), "║# 1   ")) << TmuxPane::Row(capture, 2);
  EXPECT_EQ(TmuxPane::Row(capture, 4),
            "║Entry 1              │555-1001         │note 1                                ║");
  EXPECT_TRUE(StartsWith(TmuxPane::Row(capture, 17), "║Entry 14")) << TmuxPane::Row(capture, 17);
  EXPECT_NE(TmuxPane::Row(capture, 25).find("Current Time:"), std::string::npos);

  pane.SendKeys("Down");
  ASSERT_TRUE(pane.WaitFor([](const std::string& c) { return CurrentEntryIs(c, 2); })) << pane.Capture();
  // The highlight moved: entry 2 black on white, entry 1 plain again.
  std::string colours = pane.CaptureWithAttributes();
  EXPECT_NE(TmuxPane::Row(colours, 5).find("30m"), std::string::npos) << TmuxPane::Row(colours, 5);
  EXPECT_EQ(TmuxPane::Row(colours, 4).find("47m"), std::string::npos) << TmuxPane::Row(colours, 4);

  pane.SendKeys("NPage");
  ASSERT_TRUE(pane.WaitFor([](const std::string& c) { return CurrentEntryIs(c, 16); })) << pane.Capture();
  capture = pane.Capture();
  EXPECT_TRUE(StartsWith(TmuxPane::Row(capture, 4), "║Entry 15")) << TmuxPane::Row(capture, 4);
  EXPECT_TRUE(StartsWith(TmuxPane::Row(capture, 5), "║Entry 16")) << TmuxPane::Row(capture, 5);

  pane.SendKeys("End");
  ASSERT_TRUE(pane.WaitFor([](const std::string& c) { return CurrentEntryIs(c, 30); })) << pane.Capture();
  capture = pane.Capture();
  EXPECT_TRUE(StartsWith(TmuxPane::Row(capture, 4), "║Entry 29")) << TmuxPane::Row(capture, 4);
  EXPECT_TRUE(StartsWith(TmuxPane::Row(capture, 5), "║Entry 30")) << TmuxPane::Row(capture, 5);
  EXPECT_EQ(TmuxPane::Row(capture, 6),
            "║                     │                 │                                      ║");

  // The DOS shell: the message line, the user's shell in the same
  // directory, and the same screen afterwards.
  const std::string before_shell = AboveClock(pane.Capture());
  pane.SendKeys("d");
  ASSERT_TRUE(pane.WaitForText("Type EXIT And Press Enter To Return To Ringlore!")) << pane.Capture();
  pane.SendKeys("'pwd > shell_dir' Enter 'exit' Enter");
  ASSERT_TRUE(pane.WaitFor([&](const std::string& c) { return AboveClock(c) == before_shell; })) << pane.Capture();
  EXPECT_NE(TmuxPane::Row(pane.Capture(), 25).find("Current Time:"), std::string::npos);
  EXPECT_TRUE(dir.Exists("shell_dir"));

  pane.SendKeys("Escape");
  EXPECT_EQ(pane.WaitForExit(), 0) << pane.Capture();
  EXPECT_EQ(pane.Capture().find("Ringlore V1.5"), std::string::npos);  // the screen is handed back
  EXPECT_EQ(dir.Read("PHONELIS"), file);                               // leaving writes nothing
}

}  // namespace
