/*
 * Finds out which encoding some bytes are in and gives their text as UTF-8. For a whole file,
 * FileText looks for UTF-16 first, then checks for valid UTF-8, and falls back to Windows-1252,
 * which can read any byte. A value with a declared charset goes through DeclaredCharsetToUtf8,
 * which ends in the same fallback when the declaration does not help. No call reports failure:
 * doubtful input still gives some text.
 */
#include "contacts/text_encoding.h"

#include <algorithm>
#include <array>

#include "contacts/ascii_case.h"
#include "platform/charset.h"
#include "platform/cp437.h"
#include "platform/utf8.h"

namespace contacts {
namespace {

// Windows-1252's characters for 0x80 to 0x9F; 0 where it has none.
constexpr std::array<char32_t, 32> kHighControls = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// An odd byte at the end is dropped, as the loop takes whole units only.
std::string Utf16ToUtf8(std::string_view bytes, bool big_endian) {
  std::string out;
  auto unit = [&](size_t i) -> char32_t {
    unsigned char a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    return big_endian ? (a << 8 | b) : (b << 8 | a);
  };
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char32_t u = unit(i);
    // A high surrogate needs a complete second unit after it. D83D DE00 gives 0x10000 + (0x3D <<
    // 10) + 0x200 = 0x1F600.
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
      char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        platform::AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    // A surrogate without its partner becomes U+FFFD, and the unit after it is read on its own.
    platform::AppendUtf8(out, (u >= 0xD800 && u <= 0xDFFF) ? 0xFFFD : u);
  }
  return out;
}

enum class Utf16Order { kNone, kLittleEndian, kBigEndian };

// The byte order of a UTF-16 file and the length of its byte-order mark.
// Without a mark, the first 512 bytes decide: three quarters of their
// pairs must be an ASCII character and a NUL, the NUL on the same side.
Utf16Order Utf16Of(std::string_view bytes, size_t& mark) {
  mark = 2;
  if (bytes.starts_with("\xFF\xFE")) return Utf16Order::kLittleEndian;
  if (bytes.starts_with("\xFE\xFF")) return Utf16Order::kBigEndian;
  mark = 0;
  // Only whole pairs count. "Hi" in little-endian UTF-16 is two pairs with the NUL second, so
  // little is 2 and 2 * 4 >= 2 * 3 holds.
  size_t pairs = std::min(bytes.size(), size_t{512}) / 2;
  size_t little = 0, big = 0;
  for (size_t i = 0; i < pairs; ++i) {
    unsigned char a = static_cast<unsigned char>(bytes[2 * i]), b = static_cast<unsigned char>(bytes[2 * i + 1]);
    little += a != 0 && a < 0x80 && b == 0;
    big += a == 0 && b != 0 && b < 0x80;
  }
  // A single pair is too little to judge by.
  if (pairs < 2) return Utf16Order::kNone;
  // A pair counts for one side at most, so both sides cannot reach three quarters.
  if (little * 4 >= pairs * 3) return Utf16Order::kLittleEndian;
  if (big * 4 >= pairs * 3) return Utf16Order::kBigEndian;
  return Utf16Order::kNone;
}

}  // namespace

bool IsUtf16(std::string_view bytes) {
  size_t mark;
  return Utf16Of(bytes, mark) != Utf16Order::kNone;
}

bool IsUtf8(std::string_view bytes) {
  char32_t value;
  for (size_t at = 0; at < bytes.size();) {
    size_t n = platform::Utf8Sequence(bytes, at, value);
    if (n == 0) return false;
    at += n;
  }
  return true;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char c : bytes) {
    char32_t u = c;
    // Byte 0x93 takes entry 19, U+201C; 0x81 has a 0 there and stays U+0081.
    if (c >= 0x80 && c < 0xA0 && kHighControls[c - 0x80] != 0) u = kHighControls[c - 0x80];
    platform::AppendUtf8(out, u);
  }
  return out;
}

std::string Utf8OrWindows1252(std::string_view bytes) {
  return IsUtf8(bytes) ? std::string(bytes) : Windows1252ToUtf8(bytes);
}

std::string_view FileText(std::string_view bytes, std::string& storage) {
  size_t mark;
  // UTF-16 has to be tested before UTF-8: ASCII characters with NULs between them are valid UTF-8
  // as well.
  if (Utf16Order order = Utf16Of(bytes, mark); order != Utf16Order::kNone) {
    storage = Utf16ToUtf8(bytes.substr(mark), order == Utf16Order::kBigEndian);
    return storage;
  }
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  if (IsUtf8(bytes)) return bytes;
  // The view returned below points into storage, so storage must outlive it and stay unchanged.
  storage = Windows1252ToUtf8(bytes);
  return storage;
}

std::string FileTextToUtf8(std::string_view bytes) {
  std::string storage;
  std::string_view text = FileText(bytes, storage);
  // Equal pointers mean that the text is all of storage, which can be moved out; otherwise the
  // view lies in bytes and is copied.
  return text.data() == storage.data() ? std::move(storage) : std::string(text);
}

std::string DeclaredCharsetToUtf8(std::string_view charset, std::string_view bytes) {
  std::string name = Lower(charset);
  // Bytes declared UTF-8 or ASCII are still checked, and read as Windows-1252 when they are not
  // valid UTF-8.
  if (name.empty() || name == "utf-8" || name == "utf8" || name == "us-ascii" || name == "ascii")
    return Utf8OrWindows1252(bytes);
  if (name == "iso-8859-1" || name == "latin1" || name == "windows-1252" || name == "cp1252")
    return Windows1252ToUtf8(bytes);
  std::string out;
  // When the conversion fails, whatever it left in out is discarded.
  if (platform::CharsetToUtf8(std::string(charset), bytes, out)) return out;
  return Utf8OrWindows1252(bytes);
}

}  // namespace contacts
