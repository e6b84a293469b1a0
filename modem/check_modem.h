// `rlore --check-modem [COMn|DEVICE]`: checks the port Ringlore would use
// (CONFDAT.DAT's port and speed, and RINGLORE_COMn, or the one named) step
// by step, one line a step, and says what to do about a failure; with
// RINGLORE_DIALER set and no port named, it checks that the dial command's
// program is found instead. Needs no terminal: the lines go to report.
#pragma once

#include <string>

namespace modem {

// Returns the exit code: 0 only when the modem answered (or the dial
// command's program was found), else 1.
int CheckModem(const std::string& target, std::string& report);

}  // namespace modem
