// The last resort for the terminal: when the program dies of a fault
// (SIGSEGV, SIGBUS, SIGILL, SIGFPE), of abort(), of an exception nobody
// catches (std::terminate), or of any other signal whose default action
// ends it (SIGUSR1, SIGALRM, SIGXCPU, SIGPWR and the like), the terminal is given back as the shell had it
// before the process ends: its line settings, the normal screen buffer,
// plain attributes and a visible cursor. Without it the shell is left in
// raw mode on the alternate screen with no cursor.
//
// The signal handler runs on its own stack, so a stack overflow is covered,
// and only writes byte strings worked out beforehand, sets the line
// settings and raises the signal again with its default action, so the
// process still ends as it would have (and dumps core where it would).
#pragma once

namespace platform {

// Notes the terminal on fd as it is now (its line settings, and from the
// loaded terminfo entry, what gives its screen back). Call before the line
// settings change.
void PrepareCrashRestore(int fd);
// From now on a crash gives the terminal back as prepared.
void ArmCrashRestore();
// The program gave the terminal back itself: crashes end as before.
void DisarmCrashRestore();

}  // namespace platform
