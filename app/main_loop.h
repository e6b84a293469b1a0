// The main loop: polls the keyboard, moves the highlight and hands every
// command key to its feature. Features come back to its top by returning or
// by throwing window::ContinueAtMain; window::ContinueAtSetupMenu opens a
// fresh setup menu from there. Escape leaves the program by throwing
// window::ExitProgram, which goes out to main().
#pragma once

namespace app {

[[noreturn]] void MainLoop();

// An incoming call's entry: at the main screen it becomes the current
// entry, highlighted, so that Enter calls back.
void ShowCallEntry(int entry);

// D: the user's shell, the screen as it was afterwards.
void DosShell();

// Escape: the clock off, the exit hook (a pending call-log line), the
// window library shut down and the plain screen cleared; throws
// ExitProgram{0}.
[[noreturn]] void LeaveProgram();

}  // namespace app
