// The character sets contact files come in, turned into UTF-8: UTF-8 with
// or without a byte-order mark, UTF-16 with or without one, and
// Windows-1252 (which Outlook writes) when the bytes are not UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace contacts {

bool IsUtf8(std::string_view bytes);

// Every byte has a character: the 27 of 0x80-0x9F that Windows-1252
// defines, the C1 control for the five it leaves open, and ISO-8859-1
// (which it extends) for the rest.
std::string Windows1252ToUtf8(std::string_view bytes);

// True when the file is UTF-16: it begins with a byte-order mark, or, as
// some Windows programs write it, most of its first characters are ASCII
// ones with a NUL byte beside each, on the same side.
bool IsUtf16(std::string_view bytes);

// A whole file: a UTF-8 or UTF-16 byte-order mark is honoured and dropped;
// UTF-16 without one is found as IsUtf16 says; otherwise UTF-8 when the
// bytes are valid UTF-8, else Windows-1252.
std::string FileTextToUtf8(std::string_view bytes);

// The same without a copy when the file is UTF-8 already: a view into
// bytes, or into storage, which then holds the converted text.
std::string_view FileText(std::string_view bytes, std::string& storage);

// Text that is not known to be UTF-16: UTF-8 when it is valid UTF-8, else
// Windows-1252.
std::string Utf8OrWindows1252(std::string_view bytes);

// A value in the charset a vCard declares for it. UTF-8, ASCII,
// ISO-8859-1 and Windows-1252 are read here, others by the C library;
// bytes that are not valid in the declared charset are read as a file's
// text is.
std::string DeclaredCharsetToUtf8(std::string_view charset, std::string_view bytes);

}  // namespace contacts
