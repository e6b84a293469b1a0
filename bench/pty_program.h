// The real program on a pseudo-terminal of 80 x 25, for the benchmarks: its
// start, what the terminal received, and the processor time and wake-ups
// the process used so far.
#pragma once

#include <pty.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

struct Child {
  pid_t pid = -1;
  int master = -1;
  std::string seen;  // every byte the terminal received
};

// Processor time (ns) and wake-ups of a running process so far, all its
// threads together. A wake-up is a voluntary context switch: the thread
// blocked and was woken (being pre-empted is not one).
struct Usage {
  double cpu_ns = 0;
  long switches = 0;
};

inline Usage UsageOf(pid_t pid) {
  Usage u;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator(tasks, ec)) {
    double cpu_ns = 0;
    std::ifstream(task.path() / "schedstat") >> cpu_ns;
    u.cpu_ns += cpu_ns;
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);) {
      long n = 0;
      if (std::sscanf(line.c_str(), "voluntary_ctxt_switches: %ld", &n) == 1) u.switches += n;
    }
  }
  return u;
}

// Starts program in dir with its arguments and NAME=value settings added to
// the environment (TERM=xterm-256color, LANG=C.UTF-8, NO_COLOR unset).
inline Child Start(const std::string& program_path, const std::string& dir, const std::vector<std::string>& args,
                   const std::vector<std::string>& env = {}) {
  // The child changes into dir first, so a relative path is made whole here.
  const std::string program = std::filesystem::absolute(program_path).string();
  Child c;
  winsize ws{25, 80, 0, 0};
  c.pid = forkpty(&c.master, nullptr, nullptr, &ws);
  if (c.pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("NO_COLOR");
    for (const auto& e : env) putenv(strdup(e.c_str()));
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  return c;
}

// The received text with escape sequences taken out.
inline std::string Plain(const std::string& raw) {
  std::string out;
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\x1b') {
      out += raw[i];
    } else if (i + 1 < raw.size() && raw[i + 1] == '[') {
      for (i += 2; i < raw.size() && !(raw[i] >= 0x40 && raw[i] <= 0x7E); ++i) {
      }
    } else {
      i += (i + 1 < raw.size() && (raw[i + 1] == '(' || raw[i + 1] == ')')) ? 2 : 1;
    }
  }
  return out;
}

}  // namespace bench
