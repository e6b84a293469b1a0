// The built program in a real terminal: a private tmux server with an
// 80 x 25 pane, a prepared PHONELIS, keys sent as a user types them and the
// pane read back.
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

class RealTerminal : public ::testing::Test {
 protected:
  RealTerminal() : socket_("ringlore-dir-" + std::to_string(::getpid())) {}
  ~RealTerminal() override { Shell(Tmux("kill-server") + " 2>/dev/null"); }

  std::string Tmux(const std::string& args) const { return "tmux -L " + socket_ + " -f /dev/null " + args; }
  std::string Pane(bool attributes = false) const {
    return Shell(Tmux(std::string("capture-pane -p") + (attributes ? " -e" : "") + " -t rl"));
  }
  void Send(const std::string& keys) const { Shell(Tmux("send-keys -t rl " + keys)); }
  // Waits until the pane satisfies the test, at most timeout_s seconds.
  bool WaitFor(const std::function<bool(const std::string&)>& test, double timeout_s = 15) const {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout_s);
    while (std::chrono::steady_clock::now() < end) {
      if (test(Pane())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  static std::string Line(const std::string& pane, int row) {
    size_t at = 0;
    for (int r = 1; r < row && at != std::string::npos; ++r) at = pane.find('\n', at) + 1;
    return at == std::string::npos ? "" : pane.substr(at, pane.find('\n', at) - at);
  }

  testing_support::TempDir dir_;
  std::string socket_;
};

bool StartsWith(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }

std::string Record(int i) {
  std::string r = "Entry " + std::to_string(i);
  r.resize(21, ' ');
  r += "555-" + std::to_string(1000 + i);
  r.resize(51, ' ');
  r += "note " + std::to_string(i);
  r.resize(89, ' ');
  return r;
}

TEST_F(RealTerminal, OpeningListMovesAndEscape) {
  ASSERT_FALSE(Shell("command -v tmux").empty()) << "tmux is needed for this test";
  std::string file = "30\r\n";
  for (int i = 1; i <= 30; ++i) file += Record(i) + "\r\n";
  dir_.Write("PHONELIS", file);
  const std::string command = std::string(RINGLORE_BINARY) + " /N; echo $? > exit_code; sleep 60";
  Shell(Tmux("new-session -d -s rl -x 80 -y 25 -c " + dir_.path() + " 'TERM=xterm-256color LANG=C.UTF-8 " +
             command + "'"));

  // The opening screen asks for a random letter.
  std::string pane;
  ASSERT_TRUE(WaitFor([&](const std::string& p) {
    pane = p;
    return p.find("TO CONTINUE") != std::string::npos;
  })) << pane;
  size_t at = pane.find("PRESS ");
  ASSERT_NE(at, std::string::npos);
  char letter = pane[at + 6];
  ASSERT_TRUE(letter >= 'B' && letter <= 'Z') << pane;
  Send(std::string(1, static_cast<char>(letter - 'A' + 'a')));  // either case works

  ASSERT_TRUE(WaitFor([](const std::string& p) { return p.find("Ringlore V1.5") != std::string::npos; })) << Pane();
  pane = Pane();
  EXPECT_EQ(Line(pane, 1), "╔ F1 - Help ══════════╤════════ Ringlore V1.5 ═════════════════════ Esc - Exit ╗");
  EXPECT_TRUE(StartsWith(Line(pane, 2), "║# 1   ")) << Line(pane, 2);
  EXPECT_EQ(Line(pane, 4), "║Entry 1              │555-1001         │note 1                                ║");
  EXPECT_TRUE(StartsWith(Line(pane, 17), "║Entry 14")) << Line(pane, 17);
  EXPECT_NE(Line(pane, 25).find("Current Time:"), std::string::npos);

  Send("Down");
  ASSERT_TRUE(WaitFor([](const std::string& p) { return Line(p, 2).find("# 2 ") != std::string::npos; })) << Pane();
  // The highlight moved: entry 2 black on white, entry 1 plain again.
  std::string colours = Pane(true);
  EXPECT_NE(Line(colours, 5).find("30m"), std::string::npos) << Line(colours, 5);
  EXPECT_EQ(Line(colours, 4).find("47m"), std::string::npos) << Line(colours, 4);

  Send("NPage");
  ASSERT_TRUE(WaitFor([](const std::string& p) { return Line(p, 2).find("# 16 ") != std::string::npos; })) << Pane();
  pane = Pane();
  EXPECT_TRUE(StartsWith(Line(pane, 4), "║Entry 15")) << Line(pane, 4);
  EXPECT_TRUE(StartsWith(Line(pane, 5), "║Entry 16")) << Line(pane, 5);

  Send("End");
  ASSERT_TRUE(WaitFor([](const std::string& p) { return Line(p, 2).find("# 30 ") != std::string::npos; })) << Pane();
  pane = Pane();
  EXPECT_TRUE(StartsWith(Line(pane, 4), "║Entry 29")) << Line(pane, 4);
  EXPECT_TRUE(StartsWith(Line(pane, 5), "║Entry 30")) << Line(pane, 5);
  EXPECT_EQ(Line(pane, 6), "║                     │                 │                                      ║");

  // The DOS shell: the message line, the user's shell in the same
  // directory, and the same screen afterwards.
  // Rows 1 to 24: row 25 holds the running clock.
  auto above_clock = [](const std::string& p) { return p.substr(0, p.find(Line(p, 25))); };
  const std::string before_shell = above_clock(Pane());
  Send("d");
  ASSERT_TRUE(WaitFor([](const std::string& p) {
    return p.find("Type EXIT And Press Enter To Return To Ringlore!") != std::string::npos;
  })) << Pane();
  Send("'pwd > shell_dir' Enter 'exit' Enter");
  ASSERT_TRUE(WaitFor([&](const std::string& p) { return above_clock(p) == before_shell; })) << Pane();
  EXPECT_NE(Line(Pane(), 25).find("Current Time:"), std::string::npos);
  EXPECT_TRUE(dir_.Exists("shell_dir"));

  Send("Escape");
  ASSERT_TRUE(WaitFor([&](const std::string&) { return dir_.Exists("exit_code"); })) << Pane();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(dir_.Read("exit_code"), "0\n");
  EXPECT_EQ(Pane().find("Ringlore V1.5"), std::string::npos);  // the screen is handed back
  EXPECT_EQ(dir_.Read("PHONELIS"), file);                       // leaving writes nothing
}

}  // namespace
