// What reaches a real terminal (a tmux pane) while the program works: the
// printing message while a slow print command runs, and the line editor's
// cursor shown in both its modes on the terminal types the program meets.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program_files.h"
#include "tests/support/fake_screen.h"
#include "tests/support/tmux.h"

namespace {

using testing_support::TmuxOptions;
using testing_support::TmuxPane;

TmuxOptions Options(const testing_support::TempDir& dir, const std::string& term) {
  TmuxOptions o;
  o.dir = dir.path();
  o.args = {"/N"};
  o.env = {"TERM=" + term};
  return o;
}

TEST(TerminalOutput, ThePrintingMessageShowsWhileTheCommandRuns) {
  testing_support::TempDir dir;
  dir.Write("PHONELIS", faults::DirectoryFile(3));
  TmuxOptions o = Options(dir, "tmux-256color");
  o.env.push_back("RINGLORE_PRINTER=|sleep 4");
  TmuxPane pane(o);
  std::string capture;
  ASSERT_TRUE(pane.OpenMainScreen(20, &capture)) << capture;
  pane.SendKeys("p");
  ASSERT_TRUE(pane.WaitForText("Press 'Enter' To Print")) << pane.Capture();
  pane.SendKeys("Enter");
  // The command keeps the program waiting for four seconds; the message is
  // on the screen well before it ends.
  EXPECT_TRUE(pane.WaitForText("Printing Phone Directory", 3)) << pane.Capture();
  EXPECT_EQ(pane.Capture().find("Press 'Enter' To Print"), std::string::npos) << pane.Capture();
  EXPECT_TRUE(
      pane.WaitFor([](const std::string& c) { return c.find("Printing Phone Directory") == std::string::npos; }, 15))
      << pane.Capture();
}

class EditCursor : public ::testing::TestWithParam<const char*> {};

TEST_P(EditCursor, ShowsInANewEntrysNameInBothModes) {
  testing_support::TempDir dir;
  dir.Write("PHONELIS", faults::DirectoryFile(3));
  TmuxPane pane(Options(dir, GetParam()));
  std::string capture;
  ASSERT_TRUE(pane.OpenMainScreen(20, &capture)) << capture;
  auto cursor_is = [&](const std::string& flag, int x) {
    return pane.WaitFor(
        [&](const std::string&) { return pane.Format("#{cursor_flag} #{cursor_x}") == flag + " " + std::to_string(x); },
        5);
  };
  EXPECT_EQ(pane.Format("#{cursor_flag}"), "0");  // the list has no cursor
  // Ins opens a blank entry and turns the insert flag on: the tall cursor.
  pane.SendKeys("IC");
  EXPECT_TRUE(cursor_is("1", 1)) << pane.Format("#{cursor_flag} #{cursor_x}");
  pane.SendText("Ann");
  EXPECT_TRUE(cursor_is("1", 4)) << pane.Format("#{cursor_flag} #{cursor_x}");
  // Ins in the field: overwrite, and back to insert.
  pane.SendKeys("IC");
  pane.SendText("e");
  EXPECT_TRUE(cursor_is("1", 5)) << pane.Format("#{cursor_flag} #{cursor_x}");
  pane.SendKeys("IC");
  pane.SendText("x");
  EXPECT_TRUE(cursor_is("1", 6)) << pane.Format("#{cursor_flag} #{cursor_x}");
}

INSTANTIATE_TEST_SUITE_P(TerminalTypes, EditCursor, ::testing::Values("tmux-256color", "xterm-256color"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& ch : name)
                             if (ch == '-') ch = '_';
                           return name;
                         });

}  // namespace
