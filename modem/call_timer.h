// The call in progress and the call timer: run once a second by the clock
// event, the timer writes the time of day and, during a call, its elapsed
// time and the F10 hint straight into screen row 25, outside the windows.
// F10 anywhere ends the call (EndCall, served by the key poll).
#pragma once

#include <string>

namespace modem {

// Set by each dial, cleared by EndCall: the timer shows the elapsed time.
extern int CallInProgress;
// The time of day (hh:mm:ss) the call in progress began, just before the
// port was opened for its dial.
extern std::string CallStartTime;

void CallTimer();

// F10: the call is over; a pending log line gets its elapsed time and line
// end and the log is closed. A disk error shows the disk error message,
// which goes on in the main loop.
void EndCall();

// The way out of the program (Escape, a terminating signal, a closed
// terminal): the pending log line is finished as by F10. There is no
// screen to report a disk error on any more, so none is reported.
void FinishCallAtExit();

// Forgets the call in progress and the log line (tests).
void ResetCallForTest();

}  // namespace modem
