// Modem control: the short conversations with a Hayes modem (the set-up,
// also in its hang-up form for the main screen's H key, and the hang-up
// that ends a dial), the message shown while start-up's set-up runs, and
// the error path of every conversation: the serial line owner's failures
// are values, turned here into ModemNotResponding.
#pragma once

#include <string>

#include "modem/modem.h"
#include "platform/platform.h"

namespace modem {

// The dialer's hang-up on the port it opened: "Hanging Up Modem!" in
// window 1, "AT" CR LF, DTR dropped, the port closed. Returns.
void HangUpModem();

// " The Modem Is Not Responding. ..." for a while, then a fresh setup menu
// (throws window::ContinueAtSetupMenu). The port is closed first.
[[noreturn]] void ModemNotResponding();

// Waits commandDelay x multiple units (RetraceDelay). A product beyond 16
// bits is not waited: false.
bool CommandWait(int multiple);
// The conversations' failure path: a serial failure, or a wait that cannot
// be waited, ends in ModemNotResponding.
void Check(platform::SerialError err);
void CheckedWait(int multiple);

// The speaker command for a volume: "ATM0", else "ATM1L" and the volume.
std::string SpeakerCommand(int volume);

}  // namespace modem
