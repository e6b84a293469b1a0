// rlore: the program. Reads the command line, takes the terminal and runs
// Ringlore on the Linux platform.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/startup.h"
#include "core/run_options.h"
#include "platform/linux/directory_lock.h"
#include "platform/linux/linux_platform.h"

int main(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) line += (i > 1 ? " " : "") + std::string(argv[i]);
  // The usage text needs no terminal.
  if (core::ParseCommandLine(line).usage) {
    std::string text = core::kUsageText;
    if (isatty(STDOUT_FILENO)) text = "\x1b[H\x1b[2J" + text;
    std::fputs(text.c_str(), stdout);
    return 0;
  }
  // One run per directory, settled before the terminal is taken.
  std::string in_use = platform::LockDirectory();
  if (!in_use.empty()) {
    std::fprintf(stderr, "%s\n", in_use.c_str());
    return 1;
  }
  platform::LinuxPlatform linux_platform;
  std::string err = linux_platform.Open();
  if (!err.empty()) {
    std::fprintf(stderr, "rlore: %s\n", err.c_str());
    return 1;
  }
  platform::SetCurrent(&linux_platform);
  return app::Run(line);
}
