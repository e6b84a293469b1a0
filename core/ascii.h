// ASCII letters and digits whatever the locale, for text read by its
// letters: the search's capitals, the words modems send, dial strings and
// tel: URIs. Codes above 127 are no letters here and never change.
#pragma once

#include <string_view>

namespace core {

inline char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
inline bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsAsciiLetter(char c) { return AsciiUpper(c) >= 'A' && AsciiUpper(c) <= 'Z'; }

// The value of a hexadecimal digit (either case), -1 for another character.
inline int HexDigitValue(char c) {
  if (IsAsciiDigit(c)) return c - '0';
  c = AsciiUpper(c);
  return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

// Equal but for the case of the letters a to z.
inline bool SameAsciiWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
  return true;
}

}  // namespace core
