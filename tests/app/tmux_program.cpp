/*
 * Runs the program under test in a detached tmux session and watches it from outside, through
 * shell commands and small files. The constructor writes a script into a fresh control directory
 * and starts tmux on it; keys then go in through send-keys and the screen comes back through
 * capture-pane. The script leaves the process id, line settings and exit code as files, read anew
 * at each call. Nothing signals a change, so callers poll with the waiting methods before looking
 * at a result.
 */
#include "tests/app/tmux_program.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace faults {
namespace {

// A file that does not exist yet reads as an empty text, which pid() turns into 0 and ExitCode()
// into -1.
std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// The wrapper: the program runs in a shell of its own that notes its
// process id before it becomes the program; the outer shell keeps the pane
// open afterwards so its exit code and the terminal can be looked at.
std::string WrapperScript(const ProgramOptions& o, const std::string& control) {
  std::string s = "cd " + Quoted(o.work_dir) + " || exit 126\n";
  s += "export TERM=xterm-256color LANG=C.UTF-8\n";
  // These exports follow the fixed TERM and LANG, so an entry can replace them. The split is at
  // the first '=': A=b=c becomes export A='b=c'.
  for (const auto& e : o.env) {
    auto eq = e.find('=');
    s += "export " + e.substr(0, eq) + "=" + Quoted(e.substr(eq + 1)) + "\n";
  }
  s += "stty -g > " + Quoted(control + "/stty_before") + "\n";
  // $$ is the inner shell's process id and exec keeps it, so the pid file names the program
  // itself. The binary and its arguments arrive as $0 and $@, which spares them a second round of
  // quoting.
  std::string inner = "echo $$ > " + Quoted(control + "/pid") + "; " + o.prelude + "\n exec " + o.launcher + " \"$0\" \"$@\"";
  s += "sh -c " + Quoted(inner) + " " + Quoted(o.binary.empty() ? RINGLORE_BINARY : o.binary);
  for (const auto& a : o.args) s += " " + Quoted(a);
  s += "\ncode=$?\n";
  s += "stty -g > " + Quoted(control + "/stty_after") + "\n";
  // Written under another name and then moved, so a poll never finds exit_code half written. It
  // comes after stty_after, so that file is complete once WaitForExit returns true.
  s += "echo $code > " + Quoted(control + "/exit_code.part") + "\n";
  s += "mv " + Quoted(control + "/exit_code.part") + " " + Quoted(control + "/exit_code") + "\n";
  s += "exec sleep 600\n";
  return s;
}

std::atomic<int> sessions{0};

}  // namespace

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

std::string Quoted(const std::string& text) {
  std::string out = "'";
  // A quote closes the string, adds an escaped quote and opens the string again: it's becomes
  // 'it'\''s'.
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

TmuxProgram::TmuxProgram(const ProgramOptions& options)
    : socket_("rl-faults-" + std::to_string(::getpid()) + "-" + std::to_string(sessions++)) {
  if (Shell("command -v tmux").empty()) {
    ADD_FAILURE() << "tmux is needed for this test";
    return;
  }
  char pattern[] = "/tmp/ringlore-control-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) {
    ADD_FAILURE() << "no temporary directory";
    return;
  }
  control_dir_ = pattern;
  std::ofstream(ControlFile("run.sh")) << WrapperScript(options, control_dir_);
  // Quoted twice because two shells read it: popen's takes off the outer quotes, the one tmux
  // starts the inner ones. With -d this returns while the program may still be starting.
  Shell(Tmux("new-session -d -s rl -x 80 -y 25 " + Quoted("sh " + Quoted(ControlFile("run.sh")))));
}

TmuxProgram::~TmuxProgram() {
  Shell(Tmux("kill-server") + " 2>/dev/null");
  if (!control_dir_.empty()) Shell("rm -rf " + Quoted(control_dir_));
}

std::string TmuxProgram::Tmux(const std::string& args) const {
  return "tmux -L " + socket_ + " -f /dev/null " + args;
}

std::string TmuxProgram::ControlFile(const std::string& name) const { return control_dir_ + "/" + name; }

std::string TmuxProgram::Screen() const { return Shell(Tmux("capture-pane -p -t rl 2>/dev/null")); }

std::string TmuxProgram::Row(const std::string& screen, int row) {
  size_t at = 0;
  for (int r = 1; r < row; ++r) {
    at = screen.find('\n', at);
    if (at == std::string::npos) return "";
    ++at;
  }
  // For "ab\ncd\n", row 2 starts at 3 and ends at 5, giving "cd". If no line feed follows, the
  // huge length is cut to the end of the text.
  return screen.substr(at, screen.find('\n', at) - at);
}

void TmuxProgram::Keys(const std::string& keys) const { Shell(Tmux("send-keys -t rl " + keys)); }

void TmuxProgram::Type(const std::string& text) const { Shell(Tmux("send-keys -t rl -l " + Quoted(text))); }

bool TmuxProgram::WaitFor(const std::function<bool(const std::string&)>& test, double timeout_s) const {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout_s);
  do {
    if (test(Screen())) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

bool TmuxProgram::WaitForText(const std::string& text, double timeout_s) const {
  return WaitFor([&](const std::string& s) { return s.find(text) != std::string::npos; }, timeout_s);
}

bool TmuxProgram::PassOpeningScreen() {
  std::string screen;
  // The copy keeps the very capture that passed the test, so the letter is not looked for in a
  // later screen.
  if (!WaitFor([&](const std::string& s) {
        screen = s;
        return s.find("TO CONTINUE") != std::string::npos;
      }))
    return false;
  size_t at = screen.find("PRESS ");
  if (at == std::string::npos) return false;
  Type(std::string(1, screen[at + 6]));
  return WaitForText("Ringlore V1.5");
}

pid_t TmuxProgram::pid() const { return static_cast<pid_t>(std::atol(ReadWhole(ControlFile("pid")).c_str())); }

int TmuxProgram::ExitCode() const {
  std::string code = ReadWhole(ControlFile("exit_code"));
  return code.empty() ? -1 : std::atoi(code.c_str());
}

bool TmuxProgram::WaitForExit(double timeout_s) const {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout_s);
  while (ExitCode() < 0) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

void TmuxProgram::ExpectExitOnEscape() const {
  Keys("Escape");
  if (!WaitForExit(5)) {
    // Tell a lost key from a program that stopped answering.
    std::string screen = Screen();
    // Taken before the second Escape, so the report shows the state in which the first one went
    // unanswered.
    double cpu = CpuSeconds();
    Keys("Escape");
    ADD_FAILURE() << screen << "no end 5 s after Escape; processor time " << cpu
                  << " s; a second Escape ends it: " << WaitForExit(5);
    return;
  }
  EXPECT_EQ(ExitCode(), 0);
}

double TmuxProgram::CpuSeconds() const { return CpuSecondsOf(pid()); }

std::string TmuxProgram::SttyBefore() const { return Trimmed(ReadWhole(ControlFile("stty_before"))); }

std::string TmuxProgram::SttyAfter() const { return Trimmed(ReadWhole(ControlFile("stty_after"))); }

std::string TmuxProgram::PaneFormat(const std::string& format) const {
  return Trimmed(Shell(Tmux("display-message -p -t rl " + Quoted(format))));
}

void TmuxProgram::KillPane() const { Shell(Tmux("kill-pane -t rl")); }

}  // namespace faults
