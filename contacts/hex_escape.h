// Bytes written as a marker and two upper-case hex digits: quoted-printable
// ("=0D") and the sync state's fields ("%20").
#pragma once

#include <string>
#include <string_view>

namespace contacts {

// text with every byte for which escape(byte) holds written as marker and
// its two hex digits.
template <class Escape>
std::string HexEscaped(std::string_view text, char marker, Escape escape) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    if (escape(c)) {
      out += marker;
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace contacts
