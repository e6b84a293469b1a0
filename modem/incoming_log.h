// INCALLS.LOG, the log of incoming calls: one line a call, appended as soon
// as the call is known, with no header. A line holds the date and the time
// as DIALLOG.LOG's lines write them (mm-dd-yyyy, hh:mm:ss), the number as
// the modem sent it (or the private or unavailable word) and the caller's
// name, and ends with CR LF as the program's other files do.
#pragma once

#include <string>

#include "modem/caller.h"

namespace modem {

inline constexpr char kIncomingLogName[] = "incalls.log";

// The date, four blanks, the time, four blanks, the number padded to 22
// characters (a longer one is kept whole), the name; no trailing blanks.
std::string IncomingLogLine(const std::string& date, const std::string& time, const Caller& caller);

// Appends the line to INCALLS.LOG (found whatever the case of its name, a
// regular file only, created as INCALLS.LOG). A failed write leaves the
// file as it was. False on a disk error.
bool AppendIncomingLog(const std::string& line);

}  // namespace modem
