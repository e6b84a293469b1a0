// What /proc tells about other processes, for tests of programs that start
// programs: how many of a process group still live, and the processor time
// a process used.
#pragma once

#include <sys/types.h>

namespace testing_support {

// Processes of the process group that have not ended (zombies do not count).
int LiveInGroup(pid_t group);
// Processor time of a process so far, in seconds; -1 when it is gone.
double CpuSecondsOf(pid_t pid);

}  // namespace testing_support
