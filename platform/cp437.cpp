#include "platform/cp437.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {

// The included text is the initialiser itself, one character per code in code order, so leaving
// one out would shift every code after it.
constexpr std::array<char32_t, 256> kGlyphs = {
#include "platform/cp437_table.inc"
};

}  // namespace

char32_t Cp437ToUnicode(uint8_t code) { return kGlyphs[code]; }

// Characters below 32 come back as their own number here, while GlyphCode looks them up among the
// glyphs.
int UnicodeToCp437(char32_t ch) {
  if (ch < 128) return static_cast<int>(ch);
  for (int code = 128; code < 255; ++code)
    if (kGlyphs[code] == ch) return code;
  return -1;
}

int GlyphCode(char32_t ch) {
  if (ch >= 0x20 && ch < 0x7F) return static_cast<int>(ch);
  struct Code {
    char32_t glyph;
    int code;
  };
  // Codes 1 to 31 and 127 to 254 by glyph.
  static const std::array<Code, 159> codes = [] {
    // The size must match the loop below: 31 codes from 1 to 31 and 128 from 127 to 254 make 159.
    // The array is filled and sorted once, on the first call that gets here.
    std::array<Code, 159> c{};
    size_t n = 0;
    for (int code = 1; code < 255; ++code)
      if (code < 32 || code >= 127) c[n++] = {kGlyphs[code], code};
    std::sort(c.begin(), c.end(), [](const Code& a, const Code& b) { return a.glyph < b.glyph; });
    return c;
  }();
  // The search stops at the first glyph not below ch, which may be a larger one or the end, hence
  // the check for equality.
  auto it = std::lower_bound(codes.begin(), codes.end(), ch, [](const Code& c, char32_t v) { return c.glyph < v; });
  return it != codes.end() && it->glyph == ch ? it->code : -1;
}

int BoxJoins(uint8_t code) {
  char32_t u = kGlyphs[code];
  if (u < 0x2500 || u > 0x256C) return 0;
  // Light and heavy/double forms of the box-drawing block, reduced to the
  // directions they connect.
  switch (u) {
    case 0x2500:
    case 0x2550: return kJoinLeft | kJoinRight;
    case 0x2502:
    case 0x2551: return kJoinUp | kJoinDown;
    case 0x250C:
    case 0x2552:
    case 0x2553:
    case 0x2554: return kJoinDown | kJoinRight;
    case 0x2510:
    case 0x2555:
    case 0x2556:
    case 0x2557: return kJoinDown | kJoinLeft;
    case 0x2514:
    case 0x2558:
    case 0x2559:
    case 0x255A: return kJoinUp | kJoinRight;
    case 0x2518:
    case 0x255B:
    case 0x255C:
    case 0x255D: return kJoinUp | kJoinLeft;
    case 0x251C:
    case 0x255E:
    case 0x255F:
    case 0x2560: return kJoinUp | kJoinDown | kJoinRight;
    case 0x2524:
    case 0x2561:
    case 0x2562:
    case 0x2563: return kJoinUp | kJoinDown | kJoinLeft;
    case 0x252C:
    case 0x2564:
    case 0x2565:
    case 0x2566: return kJoinDown | kJoinLeft | kJoinRight;
    case 0x2534:
    case 0x2567:
    case 0x2568:
    case 0x2569: return kJoinUp | kJoinLeft | kJoinRight;
    case 0x253C:
    case 0x256A:
    case 0x256B:
    case 0x256C: return kJoinUp | kJoinDown | kJoinLeft | kJoinRight;
    default: return 0;
  }
}

char Cp437ToAscii(uint8_t code) {
  if (code >= 32 && code < 127) return static_cast<char>(code);
  char32_t u = kGlyphs[code];
  // A horizontal line joins 4 | 8 = 12 and gives '-', a vertical one 1 | 2 = 3 and gives '|'; a
  // corner such as 2 | 8 = 10 gives '+'.
  if (int joins = BoxJoins(code); joins != 0)
    return joins == (kJoinLeft | kJoinRight) ? '-' : joins == (kJoinUp | kJoinDown) ? '|' : '+';
  if (u >= 0x2591 && u <= 0x2593) return '#';  // shades
  if (u == 0x2588 || (u >= 0x258C && u <= 0x2590) || u == 0x2580 || u == 0x2584 || u == 0x25A0) return '#';
  if (u == 0x2191 || u == 0x25B2) return '^';
  if (u == 0x2193 || u == 0x25BC) return 'v';
  if (u == 0x2192 || u == 0x25BA) return '>';
  if (u == 0x2190 || u == 0x25C4) return '<';
  if (u == 0x20 || u == 0xA0 || code == 0) return ' ';
  // Letters as their plain Latin letter; a sign without an ASCII
  // counterpart (currency, fractions, mathematical signs) as '?', never as
  // another sign.
  static constexpr std::string_view kLetters =
      "CueaaaaceeeiiiAAEaAooouuyOU????faiounNao????"
      "?!\"\"";  // codes 128 to 175
  // Code 130 reads index 2, an 'e'. Codes from 176 on and those below 32 go on to the switch.
  if (code >= 128 && code < 128 + kLetters.size()) return kLetters[code - 128];
  switch (u) {
    case 0x03B1: return 'a';  // alpha
    case 0x00DF: return 's';  // sharp s
    case 0x0393: return 'G';
    case 0x03C0: return 'p';
    case 0x03A3: return 'S';
    case 0x03C3: return 's';
    case 0x00B5: return 'u';  // micro
    case 0x03C4: return 't';
    case 0x03A6: return 'F';
    case 0x03B4: return 'd';
    case 0x03C6: return 'f';
    case 0x03B5: return 'e';
    case 0x00B7:
    case 0x2219: return '.';  // middle dots
    default: return '?';
  }
}

void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    // U+2500 becomes E2 94 80: its top 4 bits, then twice 6 bits.
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

std::string Cp437ToUtf8(std::string_view bytes) {
  std::string out;
  for (unsigned char c : bytes) AppendUtf8(out, Cp437ToUnicode(c));
  return out;
}

}  // namespace platform
