// Starting another program directly, never through a shell, detached from
// the terminal's keys and signals.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace platform {

// The descriptors a started program's standard streams come from; -1 is
// /dev/null.
struct SpawnStreams {
  int in = -1;
  int out = -1;
  int err = -1;
};

// Starts argv (its first word found on PATH) with the given streams, the
// default action for the signals this program handles itself, none
// blocked, and in a process group of its own so that the terminal's keys
// and signals never reach it. -1 when it cannot be started.
pid_t SpawnProgram(const std::vector<std::string>& argv, const SpawnStreams& streams);

}  // namespace platform
