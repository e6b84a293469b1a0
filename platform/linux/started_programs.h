// Programs started beside Ringlore (the dial and hang-up commands), each
// with its input from /dev/null and its standard output and error on one
// pipe. While a program is held (its object lives), the event wait watches
// its pipe (kProgramOutput) and its end (kProgramExit, noticed on SIGCHLD).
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

  // The pipes the event wait watches: the held programs' (when with_held)
  // and those being drained here.
  void AddPollFds(std::vector<pollfd>& fds, bool with_held = true) const;
  // After the wait: held pipes that poll found readable have output ready.
  void NoteReadable(const std::vector<pollfd>& fds);
  // Drains the let-go programs' pipes, reaps those that ended, and notes
  // the end of held ones (on SIGCHLD, and at every start).
  void Service();
  // True while a started program is held.
  bool AnyHeld() const { return !held_.empty(); }
  // True while a let-go program (or its drainer) is not yet reaped.
  bool AnyLetGo() const { return !loose_.empty(); }
  // The next held program with output ready, or that ended, as an event;
  // false when none.
  bool TakeOutputReady(int& id);
  bool TakeEnded(int& id);

  // For the programs' objects.
  std::string ReadOutput(int id);
  bool Ended(int id, int& exit_code);
  void LetGo(int id);

 private:
  struct Held {
    int id;
    pid_t pid;
    int fd;  // -1 once the pipe reached its end
    bool ended = false;
    int exit_code = -1;
    bool output_ready = false;
    bool end_reported = false;
  };
  struct Loose {
    pid_t pid;  // -1 once reaped
    int fd;     // -1 once the pipe closed
  };
  Held* Find(int id);
  void CheckEnd(Held& h);
  std::vector<Held> held_;
  std::vector<Loose> loose_;
  int last_id_ = 0;
};

}  // namespace platform
