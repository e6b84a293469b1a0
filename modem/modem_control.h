// Modem control as the main loop and start-up use it: the set-up
// conversation (also in its short hang-up form) and the message shown
// while start-up's set-up runs.
#pragma once

namespace modem {

// What ModemSetUp goes on with when it is done.
inline constexpr int kIntoFirstPass = 1;   // the first pass of the main loop
inline constexpr int kIntoMainLoop = 2;    // the main loop
inline constexpr int kIntoSaveSettings = 3;  // SaveSettings, then the main loop

// Sends the set-up commands (only "AT" when hangUpOnly), then continues
// with afterAction; actions 1 and 2 return to the main loop. With /N no
// port is touched: the dialogs are hidden.
void ModemSetUp(int afterAction, bool hangUpOnly);

// Start-up: " Ringlore Is Setting Up The Modem. " in window 1.
void ShowModemStartMessage();

}  // namespace modem
