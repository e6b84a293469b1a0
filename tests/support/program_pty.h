// The real program on a pseudo-terminal of 25 rows by 80 columns with
// TERM=xterm: the test types keys into it and reads what it draws, as text
// with the terminal's control sequences taken out. Safe to use from several
// threads at once, one object a thread.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace testing_support {

class ProgramOnPty {
 public:
  // Starts binary with args in directory dir. extra_env entries
  // ("NAME=value") are added to this process's environment.
  ProgramOnPty(const std::string& binary, const std::vector<std::string>& args, const std::string& dir,
               const std::vector<std::string>& extra_env = {});
  ~ProgramOnPty();  // kills the program if it still runs
  ProgramOnPty(const ProgramOnPty&) = delete;
  ProgramOnPty& operator=(const ProgramOnPty&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  void Send(const std::string& bytes);
  // Reads output for up to timeout_ms; false when the program's side
  // closed.
  bool Read(int timeout_ms);
  // Reads until the output is quiet for quiet_ms (or max_ms passed).
  void WaitQuiet(int quiet_ms, int max_ms);
  // Sends bytes, waits until the program draws something in answer (up to
  // timeout_ms), then until it is quiet for quiet_ms. False when nothing
  // came.
  bool Step(const std::string& bytes, int quiet_ms, int timeout_ms);
  // Reads until text shows up in the output (after from); false on timeout.
  bool WaitFor(const std::string& text, int timeout_ms, size_t from = 0);
  // The opening screen's continue letter, once "PRESS x TO CONTINUE" has
  // been drawn; 0 on timeout.
  char WaitForContinueLetter(int timeout_ms);
  // Everything drawn so far, control sequences removed.
  const std::string& text() const { return text_; }

  void Kill(int signal);
  // Waits for the program to end; its wait status, or -1 after timeout_ms.
  int Wait(int timeout_ms);

 private:
  void Strip(const char* bytes, size_t n);

  pid_t pid_ = -1;
  int master_ = -1;
  bool reaped_ = false;
  std::string text_;
  size_t received_ = 0;  // bytes read, control sequences included
  std::string escape_;   // a control sequence cut off at the end of a read
};

}  // namespace testing_support
