// The built program in a real terminal (a private tmux server, an 80 x 25
// pane) with less as its viewer: F1 opens README.DOC at the screen's topic
// and q brings the same screen back; V shows the call log; P prints to the
// file that RINGLORE_PRINTER names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "tests/support/fake_screen.h"

namespace {

std::string Shell(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  ::pclose(pipe);
  return out;
}

std::string Line(const std::string& pane, int row) {
  size_t at = 0;
  for (int r = 1; r < row && at != std::string::npos; ++r) at = pane.find('\n', at) + 1;
  return at == std::string::npos ? "" : pane.substr(at, pane.find('\n', at) - at);
}

bool StartsWith(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }

// Rows 1 to 24: row 25 holds the running clock.
std::string AboveClock(const std::string& pane) { return pane.substr(0, pane.find(Line(pane, 25))); }

class ViewerTerminalTest : public ::testing::Test {
 protected:
  ViewerTerminalTest() : socket_("ringlore-view-" + std::to_string(::getpid())) {}
  ~ViewerTerminalTest() override { Shell(Tmux("kill-server") + " 2>/dev/null"); }

  std::string Tmux(const std::string& args) const { return "tmux -L " + socket_ + " -f /dev/null " + args; }
  std::string Pane() const { return Shell(Tmux("capture-pane -p -t rl")); }
  void Send(const std::string& keys) const { Shell(Tmux("send-keys -t rl " + keys)); }
  bool WaitFor(const std::function<bool(const std::string&)>& test, double timeout_s = 15) const {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout_s);
    while (std::chrono::steady_clock::now() < end) {
      if (test(Pane())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  // Starts the program without a modem in the temporary directory, which
  // holds no README.DOC: the copy beside the built program is found.
  void Start(const std::string& environment) {
    const std::string command = "env -u RINGLORE_VIEWER TERM=xterm-256color LANG=C.UTF-8 LESS= LESSHISTFILE=- " +
                                environment + " " + RINGLORE_BINARY + " /N; echo $? > exit_code; sleep 60";
    Shell(Tmux("new-session -d -s rl -x 80 -y 25 -c " + dir_.path() + " '" + command + "'"));
    std::string pane;
    ASSERT_TRUE(WaitFor([&](const std::string& p) {
      pane = p;
      return p.find("TO CONTINUE") != std::string::npos;
    })) << pane;
    size_t at = pane.find("PRESS ");
    ASSERT_NE(at, std::string::npos) << pane;
    Send(std::string(1, pane[at + 6]));
    ASSERT_TRUE(WaitFor([](const std::string& p) { return Line(p, 4).find("Ann Example") != std::string::npos; }))
        << Pane();
  }

  testing_support::TempDir dir_;
  std::string socket_;
};

TEST_F(ViewerTerminalTest, HelpAndLogInLessAndBackToTheSameScreen) {
  ASSERT_FALSE(Shell("command -v tmux").empty()) << "tmux is needed for this test";
  ASSERT_FALSE(Shell("command -v less").empty()) << "less is needed for this test";
  std::string ann = "Ann Example";
  ann.resize(21, ' ');
  ann += "555-0101";
  ann.resize(89, ' ');
  dir_.Write("PHONELIS", "1\r\n" + ann + "\r\n");
  const std::string log = "        NAME                 NUMBER             DATE         TIME      ELAPSED\r\n" +
                          std::string(79, '-') + "\r\n";
  dir_.Write("diallog.log", log);
  ASSERT_NO_FATAL_FAILURE(Start("RINGLORE_PRINTER=" + dir_.path() + "/listing.prn"));
  const std::string main_screen = AboveClock(Pane());

  // F1 on the main screen: the help at its topic, at the top of the pane.
  Send("F1");
  ASSERT_TRUE(WaitFor([](const std::string& p) { return StartsWith(Line(p, 1), "│Moving Around The Directory"); }))
      << Pane();
  Send("q");
  ASSERT_TRUE(WaitFor([&](const std::string& p) { return AboveClock(p) == main_screen; })) << Pane();

  // F1 in the quick memo, with text typed: back into the memo as it was.
  Send("q 'Call Bob'");
  ASSERT_TRUE(WaitFor([](const std::string& p) { return p.find("Call Bob") != std::string::npos; })) << Pane();
  const std::string memo_screen = AboveClock(Pane());
  Send("F1");
  ASSERT_TRUE(WaitFor([](const std::string& p) { return StartsWith(Line(p, 1), "Q - Quick Memo"); })) << Pane();
  Send("q");
  ASSERT_TRUE(WaitFor([&](const std::string& p) { return AboveClock(p) == memo_screen; })) << Pane();
  Send("Escape");
  ASSERT_TRUE(WaitFor([&](const std::string& p) { return AboveClock(p) == main_screen; })) << Pane();

  // V: the call log.
  Send("v");
  ASSERT_TRUE(WaitFor([](const std::string& p) { return StartsWith(Line(p, 1), "        NAME                 NUMBER"); }))
      << Pane();
  Send("q");
  ASSERT_TRUE(WaitFor([&](const std::string& p) { return AboveClock(p) == main_screen; })) << Pane();

  // P: the listing goes to the file.
  Send("p Enter");
  ASSERT_TRUE(WaitFor([&](const std::string& p) { return dir_.Exists("listing.prn") && AboveClock(p) == main_screen; }))
      << Pane();
  EXPECT_EQ(dir_.Read("listing.prn"), "\x0C         Name           Phone Number                      Notes\r\n" +
                                          std::string(78, '-') + "\r\nAnn Example --------- 555-0101 -------- " +
                                          std::string(38, ' ') + "\r\n\x0C\r\n");

  Send("Escape");
  ASSERT_TRUE(WaitFor([&](const std::string&) { return dir_.Exists("exit_code"); })) << Pane();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(dir_.Read("exit_code"), "0\n");
}

TEST_F(ViewerTerminalTest, AViewerThatIsNotThereIsReported) {
  ASSERT_FALSE(Shell("command -v tmux").empty()) << "tmux is needed for this test";
  std::string ann = "Ann Example";
  ann.resize(89, ' ');
  dir_.Write("PHONELIS", "1\r\n" + ann + "\r\n");
  ASSERT_NO_FATAL_FAILURE(Start("RINGLORE_VIEWER=no-such-viewer-here"));
  const std::string main_screen = AboveClock(Pane());
  Send("F1");
  ASSERT_TRUE(WaitFor([](const std::string& p) { return p.find("The File VIEW.COM Is Missing.") != std::string::npos; }))
      << Pane();
  ASSERT_TRUE(WaitFor([&](const std::string& p) { return AboveClock(p) == main_screen; })) << Pane();
  Send("Escape");
  ASSERT_TRUE(WaitFor([&](const std::string&) { return dir_.Exists("exit_code"); })) << Pane();
}

}  // namespace
