// Modem control: the short conversations with a Hayes modem (the set-up,
// also in its hang-up form for the main screen's H key, and the hang-up
// that ends a dial), the message shown while start-up's set-up runs, and
// the error path of every conversation.
#pragma once

#include <string>

namespace modem {

// What ModemSetUp goes on with when it is done.
inline constexpr int kIntoFirstPass = 1;     // back into the first pass of the main loop
inline constexpr int kIntoMainLoop = 2;      // the top of the main loop
inline constexpr int kIntoSaveSettings = 3;  // SaveSettings, then the main loop

// Sends the speaker command, the set-up string and "AT" (only "AT" when
// hangUpOnly), each with CR LF and the waits around them, then drops DTR
// and closes the port. With /N no port is touched: the dialogs are hidden.
// Then: action 1 returns to the caller (the first pass of the main loop);
// action 3 saves the settings and goes back to the main loop; any other
// throws window::ContinueAtMain. A failing port ends in ModemNotResponding.
void ModemSetUp(int afterAction, bool hangUpOnly);

// The dialer's hang-up on the port it opened: "Hanging Up Modem!" in
// window 1, "AT" CR LF, DTR dropped, the port closed. Returns.
void HangUpModem();

// " The Modem Is Not Responding. ..." for a while, then a fresh setup menu
// (throws window::ContinueAtSetupMenu). The port is closed first.
[[noreturn]] void ModemNotResponding();

// Start-up: " Ringlore Is Setting Up The Modem. " in window 1.
void ShowModemStartMessage();

// Waits commandDelay x multiple units (RetraceDelay). A product beyond 16
// bits raises the modem error instead; unarmed, nothing is waited.
void CommandWait(int multiple);

// The speaker command for a volume: "ATM0", else "ATM1L" and the volume.
std::string SpeakerCommand(int volume);

}  // namespace modem
