// Programs started beside Ringlore (the dial and hang-up commands), each
// with its input from /dev/null and its standard output and error on one
// pipe. While a program is held (its object lives), the event wait watches
// its pipe (kProgramOutput) and its end (kProgramExit, noticed on SIGCHLD).
// A held pipe is read at the pace of the window that shows it: after a
// read it is watched again only kOutputPaceMs later, so that a program
// writing without end waits on its full pipe. A program let go while it
// still runs keeps running: its output is discarded here once a second, so
// it never blocks on a full pipe for long nor dies of SIGPIPE, and it is
// reaped when it ends, so no zombie stays behind. At the end of the run
// (EndAll) every program still running is ended with its process group.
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

  // The held programs' pipes the event wait watches now.
  void AddPollFds(std::vector<pollfd>& fds) const;
  // When the wait should wake next for the pipes (on the monotonic clock,
  // ms): a held pipe watched again (when with_held), the let-go programs'
  // output to discard; infinity when never.
  double NextWakeMs(bool with_held) const;
  // Discards the let-go programs' output, when a second passed since it
  // was last done.
  void DrainLetGo();
  // Ends every program still running, with its process group: SIGTERM,
  // then SIGKILL to those still there kEndGraceMs later; all are reaped.
  void EndAll();
  // After the wait: held pipes that poll found readable have output ready.
  void NoteReadable(const std::vector<pollfd>& fds);
  // Reaps the let-go programs that ended, and notes
  // the end of held ones (on SIGCHLD, and at every start).
  void Service();
  // True while a started program is held.
  bool AnyHeld() const { return !held_.empty(); }
  // True while a let-go program is not yet reaped or its pipe not closed.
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
    double watch_from_ms = 0;  // the pipe is watched from then on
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
  double next_drain_ms_ = 0;
};

}  // namespace platform
