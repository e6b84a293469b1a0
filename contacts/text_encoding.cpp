#include "contacts/text_encoding.h"

#include <array>

#include "contacts/ascii_case.h"
#include "platform/charset.h"
#include "platform/cp437.h"

namespace contacts {
namespace {

// Windows-1252's characters for 0x80 to 0x9F; 0 where it has none.
constexpr std::array<char32_t, 32> kHighControls = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The length of the valid UTF-8 sequence at bytes[at] and its value; 0 when
// it is not one (overlong forms, surrogates and values past U+10FFFF
// included).
size_t Utf8Sequence(std::string_view bytes, size_t at, char32_t& value) {
  auto b = [&](size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
  unsigned char lead = b(0);
  if (lead < 0x80) {
    value = lead;
    return 1;
  }
  size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || bytes.size() - at < length) return 0;
  value = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((b(i) & 0xC0) != 0x80) return 0;
    value = (value << 6) | (b(i) & 0x3F);
  }
  static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kLeast[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  return length;
}

std::string Utf16ToUtf8(std::string_view bytes, bool big_endian) {
  std::string out;
  auto unit = [&](size_t i) -> char32_t {
    unsigned char a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    return big_endian ? (a << 8 | b) : (b << 8 | a);
  };
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char32_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
      char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        platform::AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    platform::AppendUtf8(out, (u >= 0xD800 && u <= 0xDFFF) ? 0xFFFD : u);
  }
  return out;
}

}  // namespace

bool IsUtf8(std::string_view bytes) {
  char32_t value;
  for (size_t at = 0; at < bytes.size();) {
    size_t n = Utf8Sequence(bytes, at, value);
    if (n == 0) return false;
    at += n;
  }
  return true;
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

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char c : bytes) {
    char32_t u = c;
    if (c >= 0x80 && c < 0xA0 && kHighControls[c - 0x80] != 0) u = kHighControls[c - 0x80];
    platform::AppendUtf8(out, u);
  }
  return out;
}

std::string FileTextToUtf8(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF"))
    bytes.remove_prefix(3);
  else if (bytes.starts_with("\xFF\xFE"))
    return Utf16ToUtf8(bytes.substr(2), false);
  else if (bytes.starts_with("\xFE\xFF"))
    return Utf16ToUtf8(bytes.substr(2), true);
  if (IsUtf8(bytes)) return std::string(bytes);
  return Windows1252ToUtf8(bytes);
}

std::string DeclaredCharsetToUtf8(std::string_view charset, std::string_view bytes) {
  std::string name = Lower(charset);
  if (name.empty() || name == "utf-8" || name == "utf8" || name == "us-ascii" || name == "ascii")
    return FileTextToUtf8(bytes);
  if (name == "iso-8859-1" || name == "latin1" || name == "windows-1252" || name == "cp1252")
    return Windows1252ToUtf8(bytes);
  std::string out;
  if (platform::CharsetToUtf8(std::string(charset), bytes, out)) return out;
  return FileTextToUtf8(bytes);
}

}  // namespace contacts
