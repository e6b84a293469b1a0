// Screen texts of the accessories are written in the sources as UTF-8 (box
// lines, the π and √ of the calculator) and turned into code page 437 bytes,
// the character set the window library stores.
#pragma once

#include <string>
#include <string_view>

namespace core {

// The code page 437 bytes of a UTF-8 text; a character the code page lacks
// becomes "?".
std::string Cp437Text(std::string_view utf8);

}  // namespace core
