// Caller ID while the program runs. With RINGLORE_CALLERID naming the modem
// command that turns it on (AT+VCID=1 on most modems), a serial modem in use
// and its set-up done, the serial line stays open between conversations and
// the modem's bytes are read wherever the user is: every call is logged to
// INCALLS.LOG, handed to RINGLORE_ONCALL and shown in an "Incoming Call"
// window over whatever screen is up, with the directory entry whose number
// matches. Dialing, H and the setup menu take the line as before; it is
// listened on again after them.
#pragma once

#include "modem/modem.h"

namespace modem {

// After a set-up that worked: when caller ID is asked for and a serial
// modem is in use, listens from now on and sends the command (again).
void ListenForCalls();

// The "Incoming Call" window is up.
bool CallWindowShown();

}  // namespace modem
