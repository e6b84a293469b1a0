#include "tests/support/processes.h"

#include <dirent.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace testing_support {

int LiveInGroup(pid_t group) {
  int count = 0;
  DIR* dir = opendir("/proc");
  if (dir == nullptr) return -1;
  while (dirent* e = readdir(dir)) {
    std::ifstream stat(std::string("/proc/") + e->d_name + "/stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // The state, the parent and the group follow the parenthesised name.
    size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    long ppid = 0, pgrp = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %ld %ld", &state, &ppid, &pgrp) == 3 && pgrp == group &&
        state != 'Z')
      ++count;
  }
  closedir(dir);
  return count;
}

double CpuSecondsOf(pid_t pid) {
  // The first field of schedstat is the time on a processor in nanoseconds.
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  double ns = -1;
  if (!(in >> ns)) return -1;
  return ns / 1e9;
}

}  // namespace testing_support
