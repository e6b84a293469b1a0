// The built program in a real terminal (a private tmux server, an 80 x 25
// pane) with a pseudo-terminal as its modem, which answers every line:
// Enter on an entry, Enter to dial, the modem's answers in the dial
// window, the hang-up after the wait, the call timer in row 25, F10 and
// the line in DIALLOG.LOG.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "modem/call_log.h"
#include "modem/settings.h"
#include "tests/support/fake_screen.h"
#include "tests/support/pty.h"

namespace {

using Clock = std::chrono::steady_clock;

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

bool Has(const std::string& pane, const std::string& text) { return pane.find(text) != std::string::npos; }

class DialerTerminalTest : public ::testing::Test {
 protected:
  DialerTerminalTest() : socket_("ringlore-dial-" + std::to_string(::getpid())) {}
  ~DialerTerminalTest() override { Shell(Tmux("kill-server") + " 2>/dev/null"); }

  std::string Tmux(const std::string& args) const { return "tmux -L " + socket_ + " -f /dev/null " + args; }
  std::string Pane() const { return Shell(Tmux("capture-pane -p -t rl")); }
  void Send(const std::string& keys) const { Shell(Tmux("send-keys -t rl " + keys)); }
  bool WaitFor(const std::function<bool(const std::string&)>& test, double timeout_s = 15) const {
    auto end = Clock::now() + std::chrono::duration<double>(timeout_s);
    while (Clock::now() < end) {
      if (test(Pane())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  bool WaitForText(const std::string& text, double timeout_s = 15) const {
    return WaitFor([&](const std::string& p) { return Has(p, text); }, timeout_s);
  }

  void Start() {
    const std::string command = "env TERM=xterm-256color LANG=C.UTF-8 RINGLORE_COM2=" + pty_.slave_path() + " " +
                                RINGLORE_BINARY + "; echo $? > exit_code; sleep 60";
    Shell(Tmux("new-session -d -s rl -x 80 -y 25 -c " + dir_.path() + " '" + command + "'"));
    std::string pane;
    ASSERT_TRUE(WaitFor([&](const std::string& p) {
      pane = p;
      return Has(p, "TO CONTINUE");
    })) << pane;
    size_t at = pane.find("PRESS ");
    ASSERT_NE(at, std::string::npos) << pane;
    Send(std::string(1, pane[at + 6]));
    // The main screen once the start-up's modem set-up is over.
    ASSERT_TRUE(WaitFor([](const std::string& p) {
      return Has(Line(p, 4), "Ann Able") && !Has(p, "Setting Up") && Has(p, "Current Time:");
    })) << Pane();
  }

  testing_support::TempDir dir_;
  testing_support::Pty pty_;
  std::string socket_;
};

TEST_F(DialerTerminalTest, DialHangUpF10AndTheLog) {
  ASSERT_FALSE(Shell("command -v tmux").empty()) << "tmux is needed for this test";
  std::string ann = "Ann Able";
  ann.resize(21, ' ');
  ann += "555-0101";
  ann.resize(89, ' ');
  dir_.Write("PHONELIS", "1\r\n" + ann + "\r\n");
  modem::SettingsRecord settings;
  settings.hangupWait = 4;
  dir_.Write("CONFDAT.DAT", modem::FormatSettings(settings));
  pty_.StartRecording(true);
  ASSERT_NO_FATAL_FAILURE(Start());

  Send("Enter");
  ASSERT_TRUE(WaitForText("Ready to Dial: Ann Able")) << Pane();
  Send("Enter");
  ASSERT_TRUE(WaitForText("Now Dialing: Ann Able")) << Pane();
  // The modem's "OK" to the dial command, then an answer of its own; the
  // dialer takes a byte a pass and shows each at once.
  ASSERT_TRUE(WaitForText("Modem Says: OK", 2)) << Pane();
  pty_.Write("\r\nNO CARRIER");
  auto written = Clock::now();
  ASSERT_TRUE(WaitForText("Modem Says: NO CARRIER", 2)) << Pane();
  double shown_ms = std::chrono::duration<double, std::milli>(Clock::now() - written).count();
  EXPECT_LT(shown_ms, 1000) << "ten bytes, one a pass, must not wait for the clock";
  EXPECT_TRUE(Has(Line(Pane(), 25), "Elapsed Time:  00:00:0")) << Pane();

  // After the wait the modem lets go; the call goes on with its timer.
  ASSERT_TRUE(WaitFor([](const std::string& p) { return !Has(p, "Now Dialing") && Has(Line(p, 4), "Ann Able"); }, 10))
      << Pane();
  ASSERT_TRUE(WaitFor([](const std::string& p) {
    std::string row = Line(p, 25);
    return Has(row, "Elapsed Time:") && Has(row, "F10-End Call & Write Log") && Has(row, "Current Time:");
  })) << Pane();
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));
  Send("F10");
  ASSERT_TRUE(WaitFor([](const std::string& p) {
    std::string row = Line(p, 25);
    return !Has(row, "Elapsed Time:") && !Has(row, "F10") && Has(row, "Current Time:");
  })) << Pane();

  std::string log = dir_.Read("DIALLOG.LOG");
  std::string header = modem::CallLogHeader();
  ASSERT_EQ(log.substr(0, header.size()), header);
  std::string line = log.substr(header.size());
  ASSERT_EQ(line.size(), 81u) << line;
  EXPECT_EQ(line.substr(0, 45), "Ann Able                #555-0101            ");
  EXPECT_EQ(line.substr(55, 4), "    ");
  EXPECT_EQ(line.substr(67, 4), "    ");
  std::string elapsed = line.substr(71, 8);
  EXPECT_GE(elapsed, "00:00:05") << line;
  EXPECT_LE(elapsed, "00:00:08") << line;
  EXPECT_EQ(line.substr(79), "\r\n");

  Send("Escape");
  ASSERT_TRUE(WaitFor([&](const std::string&) { return dir_.Exists("exit_code"); })) << Pane();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(dir_.Read("exit_code"), "0\n");

  // The modem got the set-up, the dial and, after the wait, "AT".
  auto lines = pty_.StopRecording();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].text, "ATM1L3\r\n");
  EXPECT_EQ(lines[1].text, "\r\n");
  EXPECT_EQ(lines[2].text, "AT\r\n");
  EXPECT_EQ(lines[3].text, "ATDT555-0101" + std::string(22, ' ') + "\r\n");
  EXPECT_EQ(lines[4].text, "AT\r\n");
  EXPECT_GE(lines[4].at_ms - lines[3].at_ms, 4079 - 5);
  EXPECT_LT(lines[4].at_ms - lines[3].at_ms, 4600);
}

}  // namespace
