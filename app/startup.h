// Start-up: the command line, the window set-up and the opening screen,
// then the directory and the main loop.
#pragma once

#include <string>

namespace app {

// Runs the program on the current platform; returns the exit code. Ends on
// Escape, on SIGTERM or SIGHUP, or when the terminal goes away. With dial
// (rlore --dial's number or tel: URI) there is no opening screen, and the
// dial window for it follows the start-up modem set-up.
int Run(const std::string& command_line, const std::string& dial = "");

// Start-up steps after the opening screen is removed (the clock, the
// settings and the directory, the main screen) and then the main loop.
[[noreturn]] void StartDirectory();
// Loads PHONELIS as start-up does: a load that fails keeps what it read
// and shows the disk error message. False when it failed.
bool LoadDirectoryOnScreen();

// Opening screen pieces, for tests.
void SetUpWindows();
void ShowOpeningScreen();
void RemoveOpeningScreen();

}  // namespace app
