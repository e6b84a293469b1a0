// The modem check of `rlore --check-modem` on Linux: the device is looked
// at step by step (it exists, it is a terminal device, the user may open
// it, no other program holds it, it opens at the speed, the modem answers)
// and each step gives one line saying what was found and, on a failure,
// what to do. It needs no terminal of its own.
#pragma once

#include <string>

namespace platform {

// Adds the lines to report; true only when the modem answered "AT" with
// "OK" within answer_ms and, when caller_id names the command that turns
// caller ID on (RINGLORE_CALLERID), that command with "OK" too.
inline constexpr int kModemAnswerMs = 2000;
bool CheckModemDevice(const std::string& path, long speed, std::string& report, int answer_ms = kModemAnswerMs,
                      const std::string& caller_id = "");

}  // namespace platform
