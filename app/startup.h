// Start-up: the command line, the window set-up and the opening screen,
// then the directory and the main loop.
#pragma once

#include <string>

namespace app {

struct CommandLine {
  bool usage = false;       // no recognised switch: print the usage text
  int mono = -1;            // -1 as detected, else 0 colour / 1 monochrome
  int no_modem = 0;
  int snow = 0;
  int irq = 0;
  long speed = 300;
  bool speed_given = false;
};

// Reads the switches of the text after the program name.
CommandLine ParseCommandLine(const std::string& line);
extern const char* const kUsageText;

// Runs the program on the current platform; returns the exit code. Ends on
// Escape, on SIGTERM or SIGHUP, or when the terminal goes away.
int Run(const std::string& command_line);

// Start-up steps after the opening screen is removed (the clock, the
// settings and the directory, the main screen) and then the main loop.
[[noreturn]] void StartDirectory();
// The exit path shared by Escape and by a terminating signal: the pending
// call-log line is finished and the screen handed back.
using ExitHook = void (*)();
void SetExitHook(ExitHook hook);
void RunExitHook();

// Opening screen pieces, for tests.
void SetUpWindows();
void ShowOpeningScreen();
void RemoveOpeningScreen();

}  // namespace app
