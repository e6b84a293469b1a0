// Dialing through a command instead of a serial modem (RINGLORE_DIALER):
// the phone's form of the number the modem would have dialled, its tel:
// URI, and the command's words with the number put in. No screen, no
// process: the pieces that decide what the command is given.
#pragma once

#include <string>
#include <vector>

#include "modem/dial_plan.h"

namespace modem {

// The number a phone is given for the dial plan's modem command (the dial
// prefix or ATDT/ATDP, then the number). Of the prefix only its dial
// string counts: "AT" and any modem commands up to the dial command "D",
// and a "T" or "P" after it, go, so that ATDT9, or ATM0DT9W for an outside
// line leaves 9 and a pause; there "W" (wait for the dial tone) becomes the
// pause "," and the modem's other modifiers go. In the number letters
// become the digits of a telephone dial. Only digits, "*", "#", "," and a
// leading "+" are kept.
std::string PhoneNumber(const DialPlan& plan);

// RFC 3966: "tel:" and the number, "#" written "%23". The comma stays a
// pause, as phones read it.
std::string TelUri(const std::string& number);

// The command line split into words as the printer's "|command" is; in
// each word "{}" becomes the number and "{tel}" its tel: URI. With neither
// in any word the number is added as the last word, unless addNumber is
// false (the hang-up command). Empty when the line has no words.
std::vector<std::string> DialCommandWords(const std::string& commandLine, const std::string& number,
                                          bool addNumber = true);

}  // namespace modem
