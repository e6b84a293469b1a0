// Dialing through a command instead of a serial modem (RINGLORE_DIALER):
// the phone's form of the number the modem would have dialled, its tel:
// URI, and the command's words with the number put in. No screen, no
// process: the pieces that decide what the command is given.
#pragma once

#include <string>
#include <vector>

#include "modem/dial_plan.h"

namespace modem {

// What a phone is given for one dial.
struct PhoneNumber {
  std::string number;     // digits, "*", "#", the pause "," and a leading "+"
  std::string extension;  // digits dialled once the call is answered, or empty
};

// A number as a user writes it, read the way today's phones do: letters
// are the digits of a phone keypad (PQRS 7, WXYZ 9), and only digits,
// "*", "#", "," and a leading "+" are kept. An extension at the end, after
// a number of at least 7 digits, is taken apart: "ext 22", "ext. 22",
// "x22", ";ext=22", "#22" (any case, blanks around allowed) or ",,22", the
// two pauses DialString writes before it.
PhoneNumber ReadPhoneNumber(const std::string& text);

// A number handed to the program (rlore --dial): a tel: URI as RFC 3966
// writes it ("tel:+1-531-354-6468;ext=22": the number with its visual
// separators, parameters after ";" of which ext= is the extension, %23 for
// "#"), or else a number as ReadPhoneNumber reads it.
PhoneNumber ReadGivenNumber(const std::string& text);

// The number a phone is given for the dial plan's modem command (the dial
// prefix or ATDT/ATDP, then the number). Of the prefix only its dial
// string counts: "AT" and any modem commands up to the dial command "D",
// and a "T" or "P" after it, go, so that ATDT9, or ATM0DT9W for an outside
// line leaves 9 and a pause; there "W" (wait for the dial tone) becomes the
// pause "," and the modem's other modifiers go. The number is read as
// ReadPhoneNumber reads it; after the prefix a "+" is not leading.
PhoneNumber PhoneNumberFor(const DialPlan& plan);

// "{}": the number, then two pauses and the extension (5551234,,22).
std::string DialString(const PhoneNumber& phone);

// "{tel}", as RFC 3966 writes it: "tel:" and the number without its pauses
// (a tel: URI has none), "#" written "%23", and ";ext=" with the extension.
std::string TelUri(const PhoneNumber& phone);

// The command line split into words as the printer's "|command" is; in
// each word "{}" becomes the dial string and "{tel}" the tel: URI. With
// neither in any word the dial string is added as the last word, unless
// addNumber is false (the hang-up command). Without a number (a hang-up
// before any dial) the words that ask for it are left out. Empty when the
// line has no words.
std::vector<std::string> DialCommandWords(const std::string& commandLine, const PhoneNumber& phone,
                                          bool addNumber = true);

}  // namespace modem
