// Code page 437, the PC's character set, to and from Unicode.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The glyph the PC shows for a code.
char32_t Cp437ToUnicode(uint8_t code);
// The code of a typed character: ASCII and the characters of codes 128 to
// 254; -1 for a character the code page does not have.
int UnicodeToCp437(char32_t ch);
// The code whose glyph the character is, ASCII and codes 1 to 31 and 127
// to 254 alike ("☺" is 1, "é" is 130); -1 when no code shows it. Code 255
// looks like a blank and is not given back.
int GlyphCode(char32_t ch);
// A readable ASCII stand-in for terminals that cannot show the glyph.
char Cp437ToAscii(uint8_t code);
// Line and corner codes, which a non-UTF-8 terminal draws with its own
// line-drawing set: the directions joined at the cell (bits up, down,
// left, right), 0 for any other code.
int BoxJoins(uint8_t code);
inline constexpr int kJoinUp = 1, kJoinDown = 2, kJoinLeft = 4, kJoinRight = 8;

void AppendUtf8(std::string& out, char32_t ch);
std::string Cp437ToUtf8(std::string_view bytes);

}  // namespace platform
