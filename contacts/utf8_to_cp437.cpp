#include "contacts/utf8_to_cp437.h"

#include <algorithm>
#include <array>
#include <vector>

#include "contacts/text_encoding.h"
#include "platform/cp437.h"

namespace contacts {
namespace {

struct LatinLetter {
  char32_t letter;
  char ascii;
  char32_t mark;
};

// FindLatin searches this table by halves, so it must stay sorted by letter.
constexpr LatinLetter kLatinLetters[] = {
#include "contacts/latin_letters.inc"
};

struct Code {
  char32_t glyph;
  uint8_t code;
};

// Codes 128 to 254 by glyph, from the screen's table.
const std::array<Code, 127>& HighCodes() {
  static const std::array<Code, 127> codes = [] {
    std::array<Code, 127> c{};
    // Code 255 is left out, so no character is ever turned into it.
    for (int code = 128; code < 255; ++code)
      c[code - 128] = {platform::Cp437ToUnicode(static_cast<uint8_t>(code)), static_cast<uint8_t>(code)};
    // Sorted by glyph for the binary search in HighCode; this is done once, at the first call.
    std::sort(c.begin(), c.end(), [](const Code& a, const Code& b) { return a.glyph < b.glyph; });
    return c;
  }();
  return codes;
}

// An int, so that -1 for "not found" stays apart from the codes 128 to 254.
int HighCode(char32_t ch) {
  const auto& codes = HighCodes();
  auto it = std::lower_bound(codes.begin(), codes.end(), ch, [](const Code& c, char32_t v) { return c.glyph < v; });
  return it != codes.end() && it->glyph == ch ? it->code : -1;
}

const LatinLetter* FindLatin(char32_t ch) {
  auto end = std::end(kLatinLetters);
  auto it = std::lower_bound(std::begin(kLatinLetters), end, ch,
                             [](const LatinLetter& l, char32_t v) { return l.letter < v; });
  return it != end && it->letter == ch ? it : nullptr;
}

bool IsCombiningMark(char32_t ch) { return ch >= 0x0300 && ch <= 0x036F; }

// A letter followed by a combining mark (text from a Mac is often
// decomposed) is read as the precomposed letter when there is one.
char32_t Compose(char32_t base, char32_t mark) {
  // The table's base letters are ASCII. This also means that a letter already composed to a code
  // of 128 or more takes no second mark, which is then dropped.
  if (base >= 128) return 0;
  // Looked up by base and mark, for which the table is not ordered, hence the scan from the start.
  for (const LatinLetter& l : kLatinLetters)
    if (l.mark == mark && l.ascii == static_cast<char>(base)) return l.letter;
  return 0;
}

// The ASCII stand-in of a character code page 437 lacks; 0 to drop it.
char Substitute(char32_t ch) {
  if (const LatinLetter* l = FindLatin(ch)) return l->ascii;
  switch (ch) {
    case 0x00A0:
    case 0x2002:
    case 0x2003:
    case 0x2004:
    case 0x2005:
    case 0x2006:
    case 0x2007:
    case 0x2008:
    case 0x2009:
    case 0x200A:
    case 0x202F:
    case 0x2028:
    case 0x2029: return ' ';
    // Characters without width vanish instead of leaving a "?" inside a word.
    case 0x200B:
    case 0x200C:
    case 0x200D:
    case 0x2060:
    case 0xFEFF: return 0;
    case 0x2018:
    case 0x2019:
    case 0x201A:
    case 0x201B:
    case 0x2032:
    case 0x00B4:
    case 0x201C:
    case 0x201D:
    case 0x201E:
    case 0x201F:
    case 0x2033:
    case 0x2039:
    case 0x203A: return '\'';
    case 0x00AD:
    case 0x2010:
    case 0x2011:
    case 0x2012:
    case 0x2013:
    case 0x2014:
    case 0x2015:
    case 0x2212: return '-';
    case 0x2026:
    case 0x2022:
    case 0x00B7: return '.';
    case 0x00A9: return 'C';
    case 0x00AE: return 'R';
    case 0x20AC: return 'E';
    case 0x00D7: return 'x';
    default: return '?';
  }
}

void AppendCode(std::string& out, char32_t ch) {
  // Tested first, because the ASCII branch below would copy the double quote as it is.
  if (ch == '"') {
    out += '\'';
  } else if (ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0)) {
    out += ' ';
  } else if (ch < 0x7F) {
    out += static_cast<char>(ch);
  } else if (int code = HighCode(ch); code >= 0) {
    out += static_cast<char>(code);
  } else if (char sub = Substitute(ch); sub != 0) {
    out += sub;
  }
}

}  // namespace

std::string Utf8ToCp437(std::string_view utf8) {
  std::vector<char32_t> chars;
  chars.reserve(utf8.size());
  for (size_t at = 0; at < utf8.size();) {
    char32_t ch = NextCodePoint(utf8, at);
    // The CR already stored stands for the pair and becomes one blank in AppendCode.
    if (ch == '\n' && !chars.empty() && chars.back() == '\r') continue;  // CR LF is one line end
    if (IsCombiningMark(ch)) {
      // A mark at the very start has no letter to join and is dropped as well.
      if (!chars.empty())
        if (char32_t composed = Compose(chars.back(), ch)) chars.back() = composed;
      continue;  // a mark with no precomposed letter is dropped
    }
    chars.push_back(ch);
  }
  std::string out;
  out.reserve(chars.size());
  for (char32_t ch : chars) AppendCode(out, ch);
  return out;
}

}  // namespace contacts
