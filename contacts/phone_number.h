// Numbers as other programs write them, put the one way the directory
// keeps them: an extension after the main number as a blank, "x" and its
// digits, which the dialer dials after two pauses and number matching
// leaves out.
#pragma once

#include <string>
#include <string_view>

namespace contacts {

// An extension in any of its spellings (";ext=102", " x102", " ext 102",
// " ext. 102", " extension 102", case-blind) written "+1-418-656-9254
// x102". A number without one is returned as it is.
std::string MarkedExtension(std::string_view number);

// The number of a tel: URI (what follows "tel:"): the part before its
// parameters with %XX escapes decoded, and its ext parameter as ";ext=".
std::string TelUriNumber(std::string_view uri);

// What makes two numbers of one contact the same number: their letters,
// digits, "+", "*" and "#", case-blind (blanks, dashes and brackets are
// only how it is written).
std::string NumberKey(std::string_view number);

}  // namespace contacts
