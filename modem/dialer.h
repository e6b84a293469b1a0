// The dialer: the "Ready to Dial" window, then the dial itself, which
// sends the dial command, shows what the modem answers and lets the modem
// go of the line after the hang-up wait or a key, while the call goes on
// on the handset. Every logged dial starts a line of the call log.
#pragma once

#include <string>

#include "modem/modem.h"

namespace modem {

// The modem's last line as the dial window shows it (26 characters at
// most), and what one received byte does to it: CR and LF start a new
// line and leave the display alone; any other byte is added while the
// line has room, and true says the line is to be printed again (also for
// a byte that no longer fits, as the DOS program reprinted it).
bool TakeModemByte(std::string& line, int byte);

}  // namespace modem
