// rlore: the program. Reads the command line, takes the terminal and runs
// Ringlore on the Linux platform.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/startup.h"
#include "core/run_options.h"
#include "modem/modem.h"
#include "platform/linux/directory_lock.h"
#include "platform/linux/linux_platform.h"

namespace {

// --check-modem [COMn|DEVICE] needs no terminal: its lines go to the
// standard output. (A stand-in until the long options have their parser.)
int CheckModemOption(int argc, char** argv) {
  if (argc > 3) {
    std::fputs("rlore: --check-modem takes at most one port (COM1 to COM4) or device\n", stderr);
    return 1;
  }
  platform::LinuxPlatform linux_platform;
  platform::SetCurrent(&linux_platform);
  std::string report;
  int code = modem::CheckModem(argc == 3 ? argv[2] : "", report);
  std::fputs(report.c_str(), stdout);
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  // TEMPORARY dispatch for --check-modem, to be folded into the shared
  // long-option parser.
  if (argc >= 2 && std::string(argv[1]) == "--check-modem") return CheckModemOption(argc, argv);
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
