// DIALLOG.LOG while a call is logged: the one file the program keeps open
// between operations, from the dial until the call's line is finished.
#pragma once

#include <string>

namespace modem {

// A line has been written up to its time column and waits for the elapsed
// time; the log file stays open meanwhile.
bool LogLinePending();

// Closes the log if it is open, opens it for appending (a new log first
// gets its header) and writes the start of a call's line. False on a disk
// error, with the file closed and no line pending.
bool StartLogLine(const std::string& lineStart);

// Writes the pending line's elapsed time (ELAPSEDT from startTime to now)
// and its line end, and closes the file. Nothing to do without a pending
// line. False on a disk error; the line is given up either way.
bool FinishLogLine(const std::string& startTime);

}  // namespace modem
