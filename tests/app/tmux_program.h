// The built program in a private tmux server with an 80 x 25 pane. A small
// wrapper script in a control directory of its own starts the program in
// its work directory and notes its process id, exit code and the terminal's
// line settings before and after. (The fault tests use the shared harness
// of tests/support/tmux.h; this one stays for the tests written on it.)
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/app/program_checks.h"

namespace faults {

struct ProgramOptions {
  std::string binary;               // the program; the build's rlore when empty
  std::vector<std::string> args;    // its command line
  std::string work_dir;             // its current directory
  std::vector<std::string> env;     // NAME=value, added to its environment
  std::string prelude;              // shell commands run just before it (trap)
  std::string launcher;             // a program that starts it in place ("setsid")
};

class TmuxProgram {
 public:
  explicit TmuxProgram(const ProgramOptions& options);
  ~TmuxProgram();
  TmuxProgram(const TmuxProgram&) = delete;
  TmuxProgram& operator=(const TmuxProgram&) = delete;

  // The 25 rows of the pane, each ended by a line feed.
  std::string Screen() const;
  static std::string Row(const std::string& screen, int row);  // 1-based
  std::string Row(int row) const { return Row(Screen(), row); }
  // Keys as tmux names them ("Enter", "F1", "Escape"), several separated by blanks.
  void Keys(const std::string& keys) const;
  // Text typed literally.
  void Type(const std::string& text) const;
  // Waits until the screen satisfies test; false after timeout_s.
  bool WaitFor(const std::function<bool(const std::string&)>& test, double timeout_s = 15) const;
  bool WaitForText(const std::string& text, double timeout_s = 15) const;
  // Answers the opening screen's letter and waits for the main screen.
  bool PassOpeningScreen();

  // The program's process id (0 until it started).
  pid_t pid() const;
  // Its exit code once it ended (written by the wrapper), else -1.
  int ExitCode() const;
  bool WaitForExit(double timeout_s) const;
  // Presses Escape and expects the run to end with code 0 within seconds.
  void ExpectExitOnEscape() const;
  // Processor time the program used so far, in seconds.
  double CpuSeconds() const;
  // The terminal's settings (stty -g) just before and just after the program.
  std::string SttyBefore() const;
  std::string SttyAfter() const;
  // A pane format value, such as "#{cursor_flag}".
  std::string PaneFormat(const std::string& format) const;
  // Kills the pane: the program's terminal goes away.
  void KillPane() const;

  const std::string& control_dir() const { return control_dir_; }

 private:
  std::string Tmux(const std::string& args) const;
  std::string ControlFile(const std::string& name) const;

  std::string socket_;
  std::string control_dir_;
};

// Runs a shell command and returns its standard output.
std::string Shell(const std::string& command);
// The text in single quotes for the shell.
std::string Quoted(const std::string& text);

}  // namespace faults
