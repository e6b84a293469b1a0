// The call in progress and the call timer: run once a second by the clock
// event, the timer writes the time of day and, during a call, its elapsed
// time and the F10 hint straight into screen row 25, outside the windows.
// F10 anywhere ends the call (EndCall, served by the key poll).
#pragma once

#include "modem/modem.h"
#include "modem/modem_state.h"

// CallTimer, EndCall and FinishCallAtExit are declared in modem/modem.h.
// EndCall: a pending log line gets its elapsed time and line end and the
// log is closed; a disk error shows the disk error message, which goes on
// in the main loop. FinishCallAtExit (Escape, a terminating signal, a
// closed terminal) has no screen to report a disk error on, so reports
// none.
