// The built program in a real terminal (an 80 x 25 tmux pane) with less as
// its viewer: F1 opens README.DOC at the screen's topic and q brings the
// same screen back; V shows the call log; P prints to the file that
// RINGLORE_PRINTER names.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/directory_records.h"
#include "tests/support/fake_screen.h"
#include "tests/support/tmux.h"

namespace {

using testing_support::TmuxPane;

bool StartsWith(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }

// Rows 1 to 24: row 25 holds the running clock.
std::string AboveClock(const std::string& capture) {
  return capture.substr(0, capture.find(TmuxPane::Row(capture, 25)));
}

class ViewerTerminalTest : public ::testing::Test {
 protected:
  // The program without a modem in the temporary directory, which holds no
  // README.DOC: the copy beside the built program is found.
  testing_support::TmuxOptions Options(const std::string& environment) const {
    testing_support::TmuxOptions options;
    options.dir = dir_.path();
    options.args = {"/N"};
    options.env = {"TERM=xterm-256color", "LESS=", "LESSHISTFILE=-", environment};
    options.unset = {"RINGLORE_VIEWER"};
    return options;
  }

  testing_support::TempDir dir_;
};

// Answers the opening screen's prompt and waits for the list.
void PassOpeningScreen(const TmuxPane& pane) {
  std::string capture;
  ASSERT_TRUE(pane.AnswerOpeningPrompt(15, &capture)) << capture;
  ASSERT_TRUE(pane.WaitFor([](const std::string& c) {
    return TmuxPane::Row(c, 4).find("Ann Example") != std::string::npos;
  })) << pane.Capture();
}

// Waits until rows 1 to 24 show screen.
bool Shows(const TmuxPane& pane, const std::string& screen) {
  return pane.WaitFor([&](const std::string& c) { return AboveClock(c) == screen; });
}

// keys open the viewer with top at the top of the pane; q ends it and the
// screen comes back as it was.
void ViewAndReturn(const TmuxPane& pane, const std::string& keys, const std::string& top) {
  const std::string before = AboveClock(pane.Capture());
  pane.SendKeys(keys);
  ASSERT_TRUE(pane.WaitFor([&](const std::string& c) { return StartsWith(TmuxPane::Row(c, 1), top); }))
      << pane.Capture();
  pane.SendKeys("q");
  ASSERT_TRUE(Shows(pane, before)) << pane.Capture();
}

TEST_F(ViewerTerminalTest, HelpAndLogInLessAndBackToTheSameScreen) {
  ASSERT_FALSE(testing_support::ShellOutput("command -v less").empty()) << "less is needed for this test";
  dir_.Write("PHONELIS", testing_support::FileOf({testing_support::Record("Ann Example", "555-0101")}));
  const std::string log = "        NAME                 NUMBER             DATE         TIME      ELAPSED\r\n" +
                          std::string(79, '-') + "\r\n";
  dir_.Write("diallog.log", log);
  TmuxPane pane(Options("RINGLORE_PRINTER=" + dir_.path() + "/listing.prn"));
  ASSERT_NO_FATAL_FAILURE(PassOpeningScreen(pane));
  const std::string main_screen = AboveClock(pane.Capture());

  // F1 on the main screen: the help at its topic, at the top of the pane.
  ASSERT_NO_FATAL_FAILURE(ViewAndReturn(pane, "F1", "│Moving Around The Directory"));

  // F1 in the quick memo, with text typed: back into the memo as it was.
  pane.SendKeys("q 'Call Bob'");
  ASSERT_TRUE(pane.WaitForText("Call Bob")) << pane.Capture();
  ASSERT_NO_FATAL_FAILURE(ViewAndReturn(pane, "F1", "Q - Quick Memo"));
  pane.SendKeys("Escape");
  ASSERT_TRUE(Shows(pane, main_screen)) << pane.Capture();

  // V: the call log.
  ASSERT_NO_FATAL_FAILURE(ViewAndReturn(pane, "v", "        NAME                 NUMBER"));

  // P: the listing goes to the file.
  pane.SendKeys("p Enter");
  ASSERT_TRUE(pane.WaitFor([&](const std::string& c) {
    return dir_.Exists("listing.prn") && AboveClock(c) == main_screen;
  })) << pane.Capture();
  EXPECT_EQ(dir_.Read("listing.prn"), "\x0C         Name           Phone Number                      Notes\r\n" +
                                          std::string(78, '-') + "\r\nAnn Example --------- 555-0101 -------- " +
                                          std::string(38, ' ') + "\r\n\x0C\r\n");

  pane.SendKeys("Escape");
  EXPECT_EQ(pane.WaitForExit(), 0) << pane.Capture();
}

TEST_F(ViewerTerminalTest, AViewerThatIsNotThereIsReported) {
  dir_.Write("PHONELIS", testing_support::FileOf({testing_support::Record("Ann Example")}));
  TmuxPane pane(Options("RINGLORE_VIEWER=no-such-viewer-here"));
  ASSERT_NO_FATAL_FAILURE(PassOpeningScreen(pane));
  const std::string main_screen = AboveClock(pane.Capture());
  pane.SendKeys("F1");
  ASSERT_TRUE(pane.WaitForText("The File VIEW.COM Is Missing.")) << pane.Capture();
  ASSERT_TRUE(Shows(pane, main_screen)) << pane.Capture();
  pane.SendKeys("Escape");
  EXPECT_EQ(pane.WaitForExit(), 0) << pane.Capture();
}

}  // namespace
