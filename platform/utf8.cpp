/*
 * Decodes UTF-8 strictly: Utf8Sequence checks and decodes one sequence, NextCodePoint steps past
 * it, and BeginsUtf8Sequence fills up a cut-off tail for Utf8Sequence to judge.
 */
#include "platform/utf8.h"

#include <string>

namespace platform {
namespace {

size_t SequenceLength(unsigned char lead) { return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0; }

}  // namespace

// at must be below bytes.size(); value can change even when 0 is returned.
size_t Utf8Sequence(std::string_view bytes, size_t at, char32_t& value) {
  auto b = [&](size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
  unsigned char lead = b(0);
  if (lead < 0x80) {
    value = lead;
    return 1;
  }
  size_t length = SequenceLength(lead);
  if (length == 0 || lead > 0xF4 || bytes.size() - at < length) return 0;
  // Lead 0xC3 has length 2: the mask 0x1F keeps 3, and a following 0xA9 makes it 0xE9.
  value = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((b(i) & 0xC0) != 0x80) return 0;
    value = (value << 6) | (b(i) & 0x3F);
  }
  static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kLeast[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  return length;
}

char32_t NextCodePoint(std::string_view bytes, size_t& at) {
  char32_t value;
  size_t n = Utf8Sequence(bytes, at, value);
  if (n == 0) {
    ++at;
    return 0xFFFD;
  }
  at += n;
  return value;
}

bool BeginsUtf8Sequence(std::string_view bytes, size_t at) {
  if (at >= bytes.size()) return false;
  const size_t have = bytes.size() - at;
  const size_t length = SequenceLength(static_cast<unsigned char>(bytes[at]));
  // Length 0 ends here too, as have is at least 1.
  if (have >= length) return false;
  // Completed with the lowest or with the highest continuation bytes, a
  // valid beginning gives a character in one of the two ways.
  char32_t value;
  // E0 alone needs the BF fill (U+0FFF), as 80 makes it overlong; ED needs 80 (U+D000), as BF
  // gives a surrogate.
  for (char rest : {'\x80', '\xBF'}) {
    std::string whole(bytes.substr(at));
    whole.append(length - have, rest);
    if (Utf8Sequence(whole, 0, value) == length) return true;
  }
  return false;
}

}  // namespace platform
