// Dialing through a command instead of a serial modem (RINGLORE_DIALER):
// the phone's form of the number the modem would have dialled, its tel:
// URI, and the command's words with the number put in. No screen, no
// process: the pieces that decide what the command is given.
#pragma once

#include <string>
#include <vector>

namespace modem {

// The number a phone is given for a modem dial command (the dial plan's
// command: the dial prefix or ATDT/ATDP, then the number). Its leading
// "AT", "D" and "T" or "P" go, so that a prefix of ATDT9, for an outside
// line leaves 9,; then letters become the digits of a telephone dial, and
// only digits, "*", "#", "," (a pause) and a leading "+" are kept.
std::string PhoneNumber(const std::string& modemCommand);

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
