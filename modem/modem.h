// The modem's entry points: dialing an entry or a typed number, the manual
// keypad, the modem set-up and the call timer that runs with the clock.
#pragma once

#include <string>

namespace modem {

// What a dial dials: the directory entry's number, or the keypad's number
// with Enter ("- Dial", never the prefix) or with Tab ("- Dial With
// Prefix").
enum class DialMode { kEntry, kTyped, kTypedWithPrefix };

// Shows the "Ready to Dial" window for name and number (the entry's 21
// name characters and 30 number characters, or the keypad's number) and
// dials on Enter. Never returns: it ends in the main loop, through the
// modem error path in the setup menu, or through the disk error message.
[[noreturn]] void Dialer(DialMode mode, const std::string& name, const std::string& number);

// M: the keypad; ends in the main loop.
[[noreturn]] void ManualDialKeypad();

// What ModemSetUp goes on with when it is done.
enum class AfterSetUp {
  kFirstPass,     // back into the first pass of the main loop (returns)
  kMainLoop,      // the top of the main loop
  kSaveSettings,  // SaveSettings, then the main loop
};

// Sends the speaker command, the set-up string and "AT" (only "AT" when
// hangUpOnly), each with CR LF and the waits around them, then drops DTR
// and closes the port. With /N no port is touched: the dialogs are hidden.
// A failing port ends in ModemNotResponding.
void ModemSetUp(AfterSetUp after, bool hangUpOnly);

// Start-up: " Ringlore Is Setting Up The Modem. " in window 1.
void ShowModemStartMessage();

// Caller ID (RINGLORE_CALLERID): as the "Incoming Call" window shows, the
// handler gets the first directory entry whose number matches the
// caller's; the main screen moves its highlight there.
void SetCallEntryHandler(void (*handler)(int entry));

// The clock event's handler: the time of day, and during a call its
// elapsed time and the F10 hint, in row 25's layer.
void CallTimer();
// The call is over for the timer: row 25 shows only the time of day.
void StopCallTimer();
// F10: the call is over and its log line finished.
void EndCall();
// The way out of the program: the pending log line is finished as by F10.
void FinishCallAtExit();

// `rlore --check-modem [COMn|DEVICE]`: checks the port Ringlore would use
// (CONFDAT.DAT's port and speed, through RINGLORE_COMn) or the one named,
// step by step, one line a step in report, each saying what was found and,
// on a failure, what to do; with RINGLORE_DIALER set and no port named, it
// checks that the dial command's program is found instead. Needs no
// terminal. Returns the exit code: 0 only when the modem answered (or the
// program was found), else 1.
int CheckModem(const std::string& target, std::string& report);

}  // namespace modem
