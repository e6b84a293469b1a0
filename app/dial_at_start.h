// rlore --dial NUMBER | tel:URI: other programs (a launcher, a mail
// program, the desktop's tel: links) hand Ringlore a number, and the
// program starts straight at its dial window.
#pragma once

#include <string>

namespace app {

// Why the given number cannot be dialled, as one line; "" when it can.
std::string GivenNumberError(const std::string& given);

// The first pass of the main loop, after the start-up modem set-up: the
// dial window for the given number, cleaned as the dial command cleans
// numbers. The entry whose number is the same line (the digits without
// the extension: equal, or the longer ending with the whole shorter one of
// at least 7 digits) is highlighted and named; without one it is a manual
// dial. Ends, as every dial does, on the main screen.
[[noreturn]] void DialGivenNumber(const std::string& given);

}  // namespace app
