// Programs started beside Ringlore (the dial and hang-up commands), each
// with its input from /dev/null and its standard output and error on one
// pipe that the key wait watches and the dialer reads without waiting.
// A program let go while it still runs keeps running: its pipe goes to a
// drainer (cat into /dev/null; drained here, a read at a time, where cat
// cannot start), so it never blocks on a full pipe or dies of SIGPIPE, and
// it is reaped when it ends, so no zombie stays behind.
#pragma once

#include <poll.h>
#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform {

class StartedPrograms {
 public:
  StartedPrograms() = default;
  StartedPrograms(const StartedPrograms&) = delete;
  StartedPrograms& operator=(const StartedPrograms&) = delete;

  // nullptr when argv[0] cannot be started.
  std::unique_ptr<StartedProgram> Start(const std::vector<std::string>& argv);

  // The pipes the key wait should watch: those of the programs still held
  // (their output wakes the dial window) and those being drained.
  void AddPollFds(std::vector<pollfd>& fds) const;
  // True while a started program is held: the key wait then wakes often
  // enough to notice its end.
  bool AnyHeld() const { return held_ > 0; }
  // Drains the let-go programs' pipes and reaps those that ended.
  void Service();
  // True while a let-go program (or its drainer) is not yet reaped.
  bool AnyLetGo() const { return !loose_.empty(); }

  // For the programs' objects: a program is held with its pipe watched,
  // its pipe no longer watched (closed at its end), and let go: a pid or
  // pipe of -1 is already done with.
  void Hold(int fd);
  void Unwatch(int fd);
  void LetGo(pid_t pid, int fd);

 private:
  struct Loose {
    pid_t pid;  // -1 once reaped
    int fd;     // -1 once the pipe closed
  };
  std::vector<Loose> loose_;
  std::vector<int> held_fds_;
  int held_ = 0;
};

}  // namespace platform
