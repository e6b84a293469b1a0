// Whether two telephone numbers are the same line: a caller's number as
// the network sends it against a number as the directory holds it, or a
// number handed to the program on its command line. Writing differs
// ("(531) 354-6468", "+1 531 354 6468", "5313546468 x102"), so only the
// digits count, and one number may carry a prefix the other lacks: a
// country code, a trunk 0 or 1, an outside-line 9.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/directory.h"

namespace core {

// The digits of a number, in order, with everything else left out
// (blanks, dashes, brackets, dots, a leading + or X) and without an
// extension: an "x" after the first digit (" x102", as the import writes
// it, "ext 102") or a ";" (";ext=102" of a tel: URI) ends the number.
std::string NumberDigits(std::string_view number);

// Equal digits, or the longer ending with the whole shorter one when that
// has at least 7 digits, so that a local number matches its international
// form but a short number (an extension, "911") never matches the end of
// a longer one. The shorter one's trunk 0 may be left out for that, since
// the international form has none ("020 7946 0958" is "+44 20 7946 0958").
// A number without digits matches nothing.
bool NumbersMatch(std::string_view a, std::string_view b);

// The entries among slots 1 to count whose number field matches number,
// in directory order.
std::vector<int> MatchingEntries(const DirectorySlots& slots, int count, std::string_view number);

}  // namespace core
