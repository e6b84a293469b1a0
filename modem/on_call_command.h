// RINGLORE_ONCALL: a command the user names, run for every incoming call
// (a desktop notification, a script). It is split into words as the dial
// command is and started directly, never through a shell, with its input
// from /dev/null; "{number}" and "{name}" in its words become the caller's
// number and name. Nothing waits for it: it is let go at once and reaped
// when it ends.
#pragma once

#include <string>
#include <vector>

#include "modem/caller.h"

namespace modem {

// The command's words for the caller. The number and the name come from
// the telephone network, so a leading "-" is taken off them: a caller
// cannot hand the program an option of its own.
std::vector<std::string> OnCallWords(const std::string& commandLine, const Caller& caller);

// Starts the command for the caller, when one is set. Returns "" when it
// started or none is set, else the program that could not be started.
std::string RunOnCallCommand(const Caller& caller);

}  // namespace modem
