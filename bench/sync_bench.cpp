// The contacts sync as a whole `rlore --sync` process, in a temporary
// directory: the first sync of 1000 entries (1000 new cards written and
// flushed) and a sync with nothing to do over the 1000 cards; beside it
// `khard list` of the same 1000 cards, each timed as a whole process in
// the same run. Usage: sync_bench [path/to/rlore]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/median.h"
#include "bench/scratch_dir.h"

namespace {

// The processor time (user and system) of the last Run, in microseconds.
double last_cpu_us = 0;

// Runs argv as a whole process, its output thrown away; its exit code.
int Run(const std::vector<std::string>& argv) {
  std::fflush(nullptr);  // the child must not print what this one has not yet
  pid_t pid = ::fork();
  if (pid == 0) {
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  last_cpu_us = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e6 + usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// 1000 entries as a phone's contacts give them: "Family, Given", a
// number, the kind and a note.
void WriteDirectory() {
  std::string file = "1000\r\n";
  for (int i = 1; i <= 1000; ++i) {
    char record[96];
    std::snprintf(record, sizeof record, "%-21.21s%-30.30s%-38.38s",
                  ("M\x81ller " + std::to_string(i) + ", J\x81rgen").c_str(),
                  ("+49 170 " + std::to_string(1000000 + i)).c_str(),
                  (i % 2 ? "cell; booth " + std::to_string(i) : "work").c_str());
    file += std::string(record) + "\r\n";
  }
  std::ofstream("PHONELIS", std::ios::binary) << file;
}

std::string RlorePath(const char* given) {
  if (given) return given;
  auto self = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  for (auto candidate : {self / "rlore", self.parent_path() / "rlore"})
    if (std::filesystem::exists(candidate)) return candidate;
  return "";
}

bool KhardFound() { return Run({"sh", "-c", "command -v khard"}) == 0; }

}  // namespace

int main(int argc, char** argv) {
  std::string rlore = RlorePath(argc > 1 ? argv[1] : nullptr);
  if (rlore.empty()) {
    std::fprintf(stderr, "usage: sync_bench path/to/rlore\n");
    return 2;
  }
  bench::ScratchDirectory scratch;
  if (!scratch.ok()) return 1;
  WriteDirectory();
  const std::vector<std::string> sync = {rlore, "--sync", "book"};

  // Each first sync starts from no folder and no state, made ready
  // outside the time taken.
  std::vector<double> firsts;
  for (int run = 0; run < 9; ++run) {
    std::filesystem::remove_all("book");
    std::filesystem::remove("PHONELIS.SYN");
    firsts.push_back(bench::MedianMicros(1, [&] {
      if (Run(sync) != 0) std::abort();
    }));
  }
  std::sort(firsts.begin(), firsts.end());
  double first_us = firsts[firsts.size() / 2];
  std::vector<double> cpu;
  double nothing_us = bench::MedianMicros(51, [&] {
    if (Run(sync) != 0) std::abort();
    cpu.push_back(last_cpu_us);
  });
  std::sort(cpu.begin(), cpu.end());
  size_t cards = 0;
  for (const auto& e : std::filesystem::directory_iterator("book")) cards += e.path().extension() == ".vcf";

  std::printf("The contacts sync, whole processes, median:\n");
  std::printf("  rlore --sync, first sync of 1000 entries     %9.1f ms  (%zu cards written and flushed)\n",
              first_us / 1000, cards);
  std::printf("  rlore --sync, nothing to do over 1000 cards  %9.1f ms  (goal: under 20 ms; processor time %.1f ms)\n",
              nothing_us / 1000, cpu[cpu.size() / 2] / 1000);
  if (!KhardFound()) {
    std::printf("  khard list of the same cards                         -  (khard is not installed)\n");
    return 0;
  }
  std::string conf = std::filesystem::current_path().string() + "/khard.conf";
  std::ofstream(conf) << "[addressbooks]\n[[book]]\npath = " << std::filesystem::current_path().string()
                      << "/book/\n[general]\ndefault_action = list\n";
  double khard_us = bench::MedianMicros(5, [&] {
    if (Run({"khard", "-c", conf, "list"}) != 0) std::abort();
  });
  std::printf(
      "  khard list of the same 1000 cards            %9.1f ms  (rlore --sync with nothing to do: %.0f times as fast; "
      "goal: 10)\n",
      khard_us / 1000, khard_us / nothing_us);
  return 0;
}
