// Text in a named character set turned into UTF-8 by the C library's
// converters: the charsets old vCards declare (ISO-8859-2, KOI8-R,
// Shift_JIS, ...) beyond the few the contacts readers know themselves.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// False when the charset is unknown or the bytes are not valid in it; out
// is then empty.
bool CharsetToUtf8(const std::string& charset, std::string_view bytes, std::string& out);

}  // namespace platform
