// The few routines that never return hand control to a fixed place by
// throwing one of these; only the top of the main loop catches them, so
// repeating a failure never makes the stack deeper. They are not derived
// from std::exception so that no general handler swallows them.
#pragma once

namespace window {

// Continue at the top of the main loop.
struct ContinueAtMain {};
// Open a fresh setup menu (the modem did not answer).
struct ContinueAtSetupMenu {};
// Leave the program with this exit code.
struct ExitProgram {
  int code = 0;
};

}  // namespace window
