// The %XX escapes of a URI as the bytes they stand for: tel: URIs given on
// the command line and written in vCards.
#pragma once

#include <string>
#include <string_view>

#include "core/ascii.h"

namespace core {

// A "%" without two hexadecimal digits after it stays as it is written.
inline std::string PercentDecoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    int hi = i + 2 < text.size() ? HexDigitValue(text[i + 1]) : -1, lo = hi >= 0 ? HexDigitValue(text[i + 2]) : -1;
    if (text[i] == '%' && lo >= 0) {
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace core
