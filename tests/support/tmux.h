// The real program in a real terminal: a private tmux server (a socket of
// its own, no user configuration) with one pane of a given size, in which a
// small wrapper script starts the built program in a given directory with a
// given environment. The test types keys, reads the pane back as text (or
// with its colours as escape sequences), waits for text, and reads what the
// wrapper noted: the program's process id, its exit status, and the
// terminal's line settings just before and just after it. The pane stays
// open after the program ends, so that what it left behind can be read.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

struct TmuxOptions {
  std::string dir;                // the program's current directory
  std::vector<std::string> args;  // its command line
  // NAME=value set for it; TERM=tmux-256color and LANG=C.UTF-8 unless
  // given, and NO_COLOR unset.
  std::vector<std::string> env;
  std::vector<std::string> unset;  // names taken out of its environment before env is set
  int cols = 80, rows = 25;
  std::string binary;  // the build's program when empty
};

class TmuxPane {
 public:
  // Starts the program; the test fails when tmux cannot be run.
  explicit TmuxPane(const TmuxOptions& options);
  ~TmuxPane();  // ends the private server, and the program with it
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  // Keys as tmux names them ("Enter", "Escape", "F1", "Down", "C-c"),
  // several separated by blanks.
  void SendKeys(const std::string& keys) const;
  // Text typed as it stands.
  void SendText(const std::string& text) const;

  // The pane's rows, each ended by a line feed.
  std::string Capture() const;
  // The same with the colours and attributes as SGR escape sequences.
  std::string CaptureWithAttributes() const;
  // Row n (1-based) of a capture, without its line feed.
  static std::string Row(const std::string& capture, int row);
  // The opening screen's continue letter in a capture, 0 when not shown.
  static char ContinueLetter(const std::string& capture);

  // Waits until a capture satisfies test (or contains text); false after
  // timeout_s, with the last capture in last when given.
  bool WaitFor(const std::function<bool(const std::string&)>& test, double timeout_s = 15,
               std::string* last = nullptr) const;
  bool WaitForText(const std::string& text, double timeout_s = 15) const;
  // Waits until the cursor stands in column x (0-based, as tmux counts).
  bool WaitForCursorColumn(int x, double timeout_s = 15) const;
  // Waits for the opening screen's continue letter and types it; false
  // when it did not show within timeout_s, with the last capture in last
  // when given.
  bool AnswerOpeningPrompt(double timeout_s = 15, std::string* last = nullptr) const;
  // The main screen ready for keys in a capture: its clock row shown, the
  // start-up's modem message gone, and the list's first row (row 4)
  // holding first_entry.
  static bool MainScreenReady(const std::string& capture, const std::string& first_entry = "");
  // Answers the opening screen and waits for the main screen to be ready;
  // false when either did not show within timeout_s, with the last capture
  // in last when given.
  bool OpenMainScreen(double timeout_s = 20, std::string* last = nullptr, const std::string& first_entry = "") const;
  // E on the highlighted entry: Enter keeps the name, the number's
  // old_length characters are rubbed out and number typed, Enter keeps
  // the notes and saves. False when the name or number field never opened.
  bool RetypeNumber(int old_length, const std::string& number) const;

  // The program's process id, 0 before it started.
  pid_t ProgramPid() const;
  // The program's exit status once it ended (128 + n for signal n), else -1.
  int ExitStatus() const;
  // Waits for the program to end; its exit status, or -1 after timeout_s.
  int WaitForExit(double timeout_s = 15) const;
  // The terminal's line settings (stty -g) before and after the program.
  std::string SttyBefore() const;
  std::string SttyAfter() const;

  // A tmux format for the pane, such as "#{cursor_flag}" or "#{alternate_on}".
  std::string Format(const std::string& format) const;
  // Makes the window cols x rows; the program gets SIGWINCH.
  void Resize(int cols, int rows) const;

 private:
  std::string Tmux(const std::string& args) const;
  std::string ControlFile(const std::string& name) const;

  std::string socket_;
  std::string control_dir_;
};

// Runs a shell command line; its standard output.
std::string ShellOutput(const std::string& command);
// text in single quotes for the shell.
std::string ShellQuoted(const std::string& text);

}  // namespace testing_support
