/*
 * Runs the program in a pane of a private tmux server and watches it from outside. The constructor
 * writes a shell script into a temporary directory and starts a session on it; later calls reach
 * the pane by further tmux commands, run through ShellOutput, on the same socket and the session
 * rl. Keys go in through SendKeys and SendText, and the screen comes back as text from Capture,
 * which WaitFor polls until a condition holds. The process id, exit status and line settings come
 * instead from files the script leaves in control_dir_.
 */
#include "tests/support/tmux.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/support/fake_screen.h"
#include "tests/support/has.h"

namespace testing_support {
namespace {

// Compares the = as well, so that TERM is found in TERM=xterm but not in TERMINFO=/x.
bool HasName(const std::vector<std::string>& env, const std::string& name) {
  for (const auto& e : env)
    if (e.compare(0, name.size() + 1, name + "=") == 0) return true;
  return false;
}

}  // namespace

std::string ShellOutput(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  ::pclose(pipe);
  return out;
}

// Inside single quotes the shell takes each character as it stands but the quote itself, which is
// written by closing, adding an escaped quote and opening again: it's becomes 'it'\''s'.
std::string ShellQuoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

TmuxPane::TmuxPane(const TmuxOptions& options) {
  static std::atomic<int> count{0};
  // The process id keeps test programs running at once apart, and the counter the panes within
  // one.
  socket_ = "ringlore-" + std::to_string(::getpid()) + "-" + std::to_string(count++);
  char tmpl[] = "/tmp/ringlore-tmux-XXXXXX";
  if (::mkdtemp(tmpl) == nullptr) {
    ADD_FAILURE() << "no temporary directory for the tmux wrapper";
    return;
  }
  control_dir_ = tmpl;
  if (ShellOutput("command -v tmux").empty()) {
    ADD_FAILURE() << "tmux is needed for the real-terminal tests (Debian package tmux)";
    return;
  }

  // The wrapper notes the line settings around the program and its exit
  // status, then keeps the pane open.
  std::string binary = options.binary.empty() ? RINGLORE_BINARY : options.binary;
  std::string script = "#!/bin/sh\n";
  std::vector<std::string> env = options.env;
  if (!HasName(env, "TERM")) env.push_back("TERM=tmux-256color");
  if (!HasName(env, "LANG")) env.push_back("LANG=C.UTF-8");
  for (const auto& name : options.unset) script += "unset " + name + "\n";
  for (const auto& e : env) {
    // Splits at the first =, so A=b=c exports A with the value b=c.
    size_t eq = e.find('=');
    script += "export " + e.substr(0, eq) + "=" + ShellQuoted(e.substr(eq + 1)) + "\n";
  }
  if (!HasName(env, "NO_COLOR")) script += "unset NO_COLOR\n";  // the colours do not depend on the caller's
  const std::string c = ShellQuoted(control_dir_);
  script += "stty -g > " + c + "/stty-before 2>/dev/null\n";
  // The inner shell writes its own process id and then becomes the program by exec, so the id in
  // the file is the program's. The path of that file is its $0, and the program with its arguments
  // is $@.
  script += "sh -c 'echo $$ > \"$0\"; exec \"$@\"' " + c + "/pid " + ShellQuoted(binary);
  for (const auto& a : options.args) script += " " + ShellQuoted(a);
  script += "\nstatus=$?\n";
  script += "stty -g > " + c + "/stty-after 2>/dev/null\n";
  // The status is written under another name and moved into place, so the file status is either
  // absent or complete. stty-after is written before it, so a test that waited for the exit can
  // read that too.
  script += "echo $status > " + c + "/status.new && mv " + c + "/status.new " + c + "/status\n";
  script += "exec sleep 100000\n";
  std::ofstream(control_dir_ + "/run.sh") << script;

  std::string dir = options.dir.empty() ? std::filesystem::current_path().string() : options.dir;
  ShellOutput(Tmux("new-session -d -s rl -x " + std::to_string(options.cols) + " -y " + std::to_string(options.rows) +
                   " -c " + ShellQuoted(dir) + " " + ShellQuoted("exec /bin/sh " + control_dir_ + "/run.sh")) +
              " 2>&1");
  // A pane id can be read only when the session exists, so an empty answer means that it did not
  // start.
  if (Format("#{pane_id}").empty()) ADD_FAILURE() << "tmux did not start a session";
}

TmuxPane::~TmuxPane() {
  std::error_code ec;
  if (!socket_.empty()) {
    // kill-server leaves its socket file behind in tmux's directory.
    std::string path = ShellOutput(Tmux("display-message -p '#{socket_path}'") + " 2>/dev/null");
    // The socket's path was asked for first, since only a running server can answer.
    ShellOutput(Tmux("kill-server") + " 2>/dev/null");
    while (!path.empty() && (path.back() == '\n' || path.back() == '\r')) path.pop_back();
    if (!path.empty()) std::filesystem::remove(path, ec);
  }
  if (!control_dir_.empty()) std::filesystem::remove_all(control_dir_, ec);
}

std::string TmuxPane::Tmux(const std::string& args) const {
  // A private server, also when the tests themselves run inside tmux.
  return "env -u TMUX tmux -L " + socket_ + " -f /dev/null " + args;
}

std::string TmuxPane::ControlFile(const std::string& name) const { return control_dir_ + "/" + name; }

void TmuxPane::SendKeys(const std::string& keys) const { ShellOutput(Tmux("send-keys -t rl " + keys)); }

void TmuxPane::SendText(const std::string& text) const { ShellOutput(Tmux("send-keys -t rl -l " + ShellQuoted(text))); }

std::string TmuxPane::Capture() const { return ShellOutput(Tmux("capture-pane -p -t rl")); }

std::string TmuxPane::CaptureWithAttributes() const { return ShellOutput(Tmux("capture-pane -p -e -t rl")); }

// Skips row - 1 line feeds: for row 2 the text starts after the first LF and ends before the
// second. A row past the end gives an empty string.
std::string TmuxPane::Row(const std::string& capture, int row) {
  size_t at = 0;
  for (int r = 1; r < row; ++r) {
    at = capture.find('\n', at);
    if (at == std::string::npos) return "";
    ++at;
  }
  size_t end = capture.find('\n', at);
  return capture.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// In " PRESS G TO CONTINUE" the letter stands 7 characters after the blank that begins the match,
// and the 12 characters from 8 on must be the rest of the prompt. A letter outside B to Z counts
// as not shown.
char TmuxPane::ContinueLetter(const std::string& capture) {
  size_t at = capture.find(" PRESS ");
  if (at == std::string::npos || capture.compare(at + 8, 12, " TO CONTINUE") != 0) return 0;
  char letter = capture[at + 7];
  return letter >= 'B' && letter <= 'Z' ? letter : 0;
}

bool TmuxPane::WaitFor(const std::function<bool(const std::string&)>& test, double timeout_s, std::string* last) const {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout_s);
  for (;;) {
    std::string capture = Capture();
    if (last != nullptr) *last = capture;
    if (test(capture)) return true;
    // The time is checked after the test, so that even a limit of 0 tries one capture.
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

bool TmuxPane::WaitForText(const std::string& text, double timeout_s) const {
  return WaitFor([&](const std::string& capture) { return capture.find(text) != std::string::npos; }, timeout_s);
}

bool TmuxPane::AnswerOpeningPrompt(double timeout_s, std::string* last) const {
  std::string capture;
  bool shown = WaitFor([](const std::string& c) { return ContinueLetter(c) != 0; }, timeout_s, &capture);
  if (last != nullptr) *last = capture;
  if (shown) SendText(std::string(1, ContinueLetter(capture)));
  return shown;
}

bool TmuxPane::WaitForCursorColumn(int x, double timeout_s) const {
  // tmux is asked for the cursor on each try, since the captured text does not hold it.
  return WaitFor([&](const std::string&) { return Format("#{cursor_x}") == std::to_string(x); }, timeout_s);
}

bool TmuxPane::MainScreenReady(const std::string& capture, const std::string& first_entry) {
  return Has(capture, "Current Time:") && !Has(capture, "Setting Up") && Has(Row(capture, 4), first_entry);
}

bool TmuxPane::OpenMainScreen(double timeout_s, std::string* last, const std::string& first_entry) const {
  if (!AnswerOpeningPrompt(timeout_s, last)) return false;
  return WaitFor([&](const std::string& c) { return MainScreenReady(c, first_entry); }, timeout_s, last);
}

// True says only that the keys were sent, not that the entry was saved.
bool TmuxPane::RetypeNumber(int old_length, const std::string& number) const {
  // The editor opens at the end of the name's text, and each field drops
  // keys typed before it opens.
  SendText("e");
  if (!WaitForCursorColumn(15)) return false;
  SendKeys("Enter");
  if (!WaitForCursorColumn(31)) return false;
  for (int i = 0; i < old_length; ++i) SendKeys("BSpace");
  SendText(number);
  SendKeys("Enter Enter");
  return true;
}

pid_t TmuxPane::ProgramPid() const { return static_cast<pid_t>(std::atol(ReadWhole(ControlFile("pid")).c_str())); }

int TmuxPane::ExitStatus() const {
  std::string status = ReadWhole(ControlFile("status"));
  return status.empty() ? -1 : std::atoi(status.c_str());
}

int TmuxPane::WaitForExit(double timeout_s) const {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout_s);
  for (;;) {
    int status = ExitStatus();
    // Status 0 is an end like any other; only -1 keeps the wait going.
    if (status >= 0 || std::chrono::steady_clock::now() >= end) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

std::string TmuxPane::SttyBefore() const { return ReadWhole(ControlFile("stty-before")); }
std::string TmuxPane::SttyAfter() const { return ReadWhole(ControlFile("stty-after")); }

std::string TmuxPane::Format(const std::string& format) const {
  std::string out = ShellOutput(Tmux("display-message -p -t rl " + ShellQuoted(format)) + " 2>/dev/null");
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

void TmuxPane::Resize(int cols, int rows) const {
  ShellOutput(Tmux("resize-window -t rl -x " + std::to_string(cols) + " -y " + std::to_string(rows)));
}

}  // namespace testing_support
