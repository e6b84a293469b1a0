// The dial through RINGLORE_DIALER, as the dialer and modem control use it
// at the places where a modem would be opened or get its dial command: the
// command is started with the phone's form of the number, its output is
// shown where the modem's answers are, and a command that fails ends the
// call. RINGLORE_HANGUP, when set, ends the call on the phone at F10 and H.
#pragma once

#include <optional>
#include <string>

#include "modem/dial_plan.h"

namespace modem {

// True when RINGLORE_DIALER names a command (and /N is not given): no
// serial port is used then.
bool DialsByCommand();

// Starts the dial command for the dial plan's number. One that cannot be
// started, or a number with nothing a phone can dial, shows a message and
// goes back to the main loop, before any call is started or logged.
void StartDialCommand(const DialPlan& plan);

// One pass of the dial window: the command's output, UTF-8 in code page
// 437, taken into the line as the modem's bytes are (TakeModemByte); the
// text to show, when it changed. A command that ended with a code other
// than 0 ends the call at once (its log line finished as F10 does) and
// shows a message with the code, then the main loop.
std::optional<std::string> TakeDialCommandOutput(std::string& line);

// The dial window closes: a command still running goes on until it ends
// or the program does.
void ReleaseDialCommand();

// F10 during a call, and H: RINGLORE_HANGUP, when set, started as the dial
// command is and left to run; "{}" and "{tel}" in it are the last number
// dialled. One that cannot be started shows a message naming it.
void RunHangUpCommand();

}  // namespace modem
