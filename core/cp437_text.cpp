/*
 * Decodes UTF-8 one character at a time and appends one byte for each.
 */
#include "core/cp437_text.h"

#include "platform/cp437.h"

namespace core {

std::string Cp437Text(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char lead = static_cast<unsigned char>(utf8[i]);
    int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    // Keeps the lead byte's payload bits: π is CF 80, so CF & 1F is 0F, and shifting in 00 gives
    // 3C0.
    char32_t ch = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < utf8.size(); ++k)
      ch = (ch << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += extra + 1;
    int code = platform::UnicodeToCp437(ch);
    out += code < 0 ? '?' : static_cast<char>(code);
  }
  return out;
}

}  // namespace core
