// Numbers in text files read the way the DOS program's BASIC read them:
// the longest decimal prefix counts and the rest of the text is ignored.
#pragma once

#include <string_view>

namespace core {

// Leading blanks are skipped; then an optional sign, digits with an
// optional fraction, and an optional exponent (E or D). Text that does not
// start with a number gives 0. Huge exponents give an infinite value.
double LeadingNumber(std::string_view text);

// True when the text starts with a number LeadingNumber reads: after the
// blanks and a sign, a digit (or a point and a digit).
bool StartsWithNumber(std::string_view text);

// Rounds to the nearest integer, an exact half to the even neighbour.
// False when the result lies outside [low, high] (or is not a number).
bool RoundInRange(double value, long low, long high, long& result);

}  // namespace core
