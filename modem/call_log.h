// The bytes of the call log DIALLOG.LOG, without any file access: the two
// header lines a new log starts with, and the one 79-character line of a
// call, written in two pieces (the start when the dial goes out, the
// elapsed time when the call ends). Lines end with CR LF, as on DOS.
#pragma once

#include <string>
#include <string_view>

namespace modem {

inline constexpr char kCallLogName[] = "diallog.log";

// A log line's text with each control byte (below 32, and 127) a blank:
// an entry's text from a foreign file, or a name the modem sent, may hold
// them, and a CR or LF would split the line.
std::string WithControlsBlanked(std::string text);

// The header and the rule of 79 "-", each with its line end.
std::string CallLogHeader();

// What goes into the log before a new call's line. A missing log gets the
// header. An existing one whose last byte is not a line end was left with
// a line pending by a run that died; the DOS program appended the next
// call to that line, here it gets a line end first.
std::string CallLogLead(bool exists, std::string_view contents);

// Columns 1 to 71 of a call's line: the name (the entry's 21 characters
// and "   #", or "Manual Dial" for keypad calls), the number cut or padded
// to 17, the date and the time of day.
std::string CallLogLineStart(bool keypad, std::string_view name, std::string_view number, const std::string& date,
                             const std::string& time);

// Columns 72 to 79 and the line end.
std::string CallLogLineEnd(const std::string& elapsed);

}  // namespace modem
