// What the tests of the built program in tmux (tests/support/tmux.h) check
// beyond the pane's text: the main screen with nothing over it, where a
// message stands, whether a process ended; and two ways of starting it:
// with SIGXFSZ ignored, and in a session of its own. The processor time a
// process used is in tests/support/processes.h.
#pragma once

#include <sys/types.h>

#include <string>

#include "tests/support/tmux.h"

namespace faults {

// The main screen with nothing over its list: the title, the column lines
// of all fourteen list rows whole, and the clock on row 25.
bool MainScreenClear(const std::string& screen);
// The 1-based column at which text starts in a row of the screen, 0 when
// it is not there (columns count characters, not bytes).
int ColumnOf(const std::string& row, const std::string& text);

// True when the process has ended (also when nobody reaped it yet).
bool ProcessGone(pid_t pid);

// Answers the opening screen's letter and waits for the main screen.
bool PassOpeningScreen(const testing_support::TmuxPane& pane);
// Presses Escape and expects the run to end with exit code 0.
void ExpectExitOnEscape(const testing_support::TmuxPane& pane);

// The program started with SIGXFSZ ignored, so that a write beyond a file
// size limit fails instead of ending it.
void IgnoreFileSizeSignal(testing_support::TmuxOptions& options);
// The program started in a session of its own, so that its terminal is not
// its controlling terminal and closing it shows only as the input ending.
void RunInOwnSession(testing_support::TmuxOptions& options);

}  // namespace faults
