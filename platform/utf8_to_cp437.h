// Text in UTF-8 turned into code page 437 bytes, by the same table the
// screen draws with: contact text into what PHONELIS holds, another
// program's output into what a window shows.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Who wrote the text: another program, or Ringlore's own export, whose
// every character is the glyph of a code and must come back as that code.
enum class TextOrigin { kOtherProgram, kRinglore };

struct Cp437Text {
  std::string bytes;
  bool transliterated = false;  // letters of another script became Latin ones
};

// Every glyph of the code page keeps its code: é, ö, ß, £, and the glyphs
// the screen shows for codes 1 to 31 and 127 (☺ is 1, ⌂ is 127); code 255
// looks like a blank and comes back as one. Letters of other scripts
// (Cyrillic, Greek, Hebrew, CJK, ...) are written in Latin letters first,
// also the Greek ones the code page has as mathematical signs, so that a
// name never mixes scripts; text Ringlore wrote keeps those signs. What
// the code page still lacks becomes its ASCII form (ł is l, a typographic
// quote or dash its plain one), else "?". Control characters become
// blanks (CR LF one blank) and the double quote, which no field of the
// line editor accepts, "'".
Cp437Text Utf8ToCp437(std::string_view utf8, TextOrigin origin = TextOrigin::kOtherProgram);

}  // namespace platform
