// Contact text (UTF-8) turned into the code page 437 bytes that PHONELIS
// holds, by the same table the screen draws with.
#pragma once

#include <string>
#include <string_view>

namespace contacts {

// A character code page 437 has keeps its byte (é, ö, ß, £); an accented
// letter it lacks becomes its plain letter (ł is l), a typographic quote,
// dash or blank its ASCII form, anything else "?". Control characters
// become blanks (CR LF one blank) and the double quote, which no field of
// the line editor accepts, "'". The glyphs the screen shows for codes 1 to
// 31 and 127 are not taken back: those codes are controls.
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace contacts
