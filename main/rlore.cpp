// rlore: the program. Takes the long options out of the command line and
// runs the operation they ask for without the screen, or reads the DOS
// switches, takes the terminal and runs Ringlore on the Linux platform.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/contacts_command.h"
#include "app/dial_at_start.h"
#include "app/long_options.h"
#include "app/startup.h"
#include "app/sync_command.h"
#include "core/run_options.h"
#include "modem/modem.h"
#include "platform/linux/directory_lock.h"
#include "platform/linux/linux_platform.h"
#include "platform/linux/standard_streams.h"
#include "platform/platform.h"

namespace {

int Finish(const app::CommandResult& result) {
  std::string why;
  bool written = platform::WriteStandardOutput(result.out, &why);
  std::fputs(result.err.c_str(), stderr);
  if (!written) {
    std::fprintf(stderr, "rlore: standard output: cannot be written: %s\n", why.c_str());
    return 1;
  }
  return result.exit_code;
}

// --check-modem [COMn|DEVICE] talks to the serial device through the Linux
// platform but needs no terminal: its lines go to standard output.
int CheckModem(const std::string& port) {
  platform::LinuxPlatform linux_platform;
  platform::SetCurrent(&linux_platform);
  std::string report;
  int code = modem::CheckModem(port, report);
  platform::SetCurrent(nullptr);
  return Finish({code, report, ""});
}

// An import writes PHONELIS, so it takes the directory's one-run lock
// first, as the full-screen program does.
int Import(const std::vector<std::string>& files) {
  std::string in_use = platform::LockDirectory();
  if (!in_use.empty()) return Finish({1, "", "rlore: " + in_use + "; nothing was imported\n"});
  return Finish(app::ImportContacts(files));
}

// A sync writes PHONELIS too, and takes the lock the same way.
int Sync(std::string folder) {
  const char* vdir = std::getenv("RINGLORE_VDIR");
  if (folder.empty() && vdir != nullptr) folder = vdir;
  std::string in_use = folder.empty() ? "" : platform::LockDirectory();
  if (!in_use.empty()) return Finish({1, "", "rlore: " + in_use + "; nothing was synced\n"});
  return Finish(app::SyncFolder(folder));
}

// The operations that do their work and end without the screen; -1 for
// the full-screen program (--dial's too).
int RunOperation(const app::LongOptions& options) {
  switch (options.operation) {
    case app::Operation::kStart: return -1;
    case app::Operation::kHelp: return Finish({0, app::HelpText(), ""});
    case app::Operation::kVersion: return Finish({0, app::VersionText(), ""});
    case app::Operation::kImport: return Import(options.import_files);
    case app::Operation::kExport: return Finish(app::ExportDirectory(options.export_file, options.format));
    case app::Operation::kSync: return Sync(options.sync_folder);
    case app::Operation::kCheckModem: return CheckModem(options.modem_port);
    case app::Operation::kQuery: return Finish(app::QueryDirectory(options.query));
    case app::Operation::kDial: return -1;
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  platform::OpenClosedStandardStreams();
  app::LongOptions options = app::TakeLongOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!options.error.empty()) {
    std::fprintf(stderr, "rlore: %s\n%s", options.error.c_str(), app::LongUsage().c_str());
    return 2;
  }
  if (int code = RunOperation(options); code >= 0) return code;
  // --dial's number is checked before the directory and the terminal are taken.
  std::string bad_number = options.operation == app::Operation::kDial ? app::GivenNumberError(options.dial) : "";
  if (!bad_number.empty()) {
    std::fprintf(stderr, "rlore: %s\n", bad_number.c_str());
    return 2;
  }

  std::string line;
  for (size_t i = 0; i < options.rest.size(); ++i) line += (i > 0 ? " " : "") + options.rest[i];
  // The usage text needs no terminal.
  if (core::ParseCommandLine(line).usage) {
    std::string text = core::kUsageText;
    if (platform::StandardOutputIsTerminal()) text = "\x1b[H\x1b[2J" + text;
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
  if (const char* vdir = std::getenv("RINGLORE_VDIR")) app::State.VdirFolder = vdir;
  return app::Run(line, options.dial);
}
