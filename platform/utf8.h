// Reading UTF-8 a character at a time, strictly: overlong forms,
// surrogates and values past U+10FFFF are not characters.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// The length of the valid UTF-8 sequence at bytes[at] and its value; 0 when
// it is not one, or when the end of bytes cuts it short.
size_t Utf8Sequence(std::string_view bytes, size_t at, char32_t& value);

// Decodes one UTF-8 character at bytes[at], advancing at; an invalid
// sequence gives U+FFFD and advances one byte.
char32_t NextCodePoint(std::string_view bytes, size_t& at);

// True when the bytes from at to the end are the beginning of a valid
// sequence, its rest still to come.
bool BeginsUtf8Sequence(std::string_view bytes, size_t at);

}  // namespace platform
