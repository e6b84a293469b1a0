// Letters of other scripts in Latin letters, and Latin letters in ASCII,
// by ICU (Unicode's normalisation, the Any-Latin and Latin-ASCII
// transliterators): what the contacts import needs to fit a Cyrillic,
// Greek or Japanese name, or a letter with an accent the PC lacks, into
// code page 437. ICU's tables know far more scripts and spellings than a
// table of our own could.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// True for a letter or mark of a script other than Latin: Cyrillic, Greek,
// Hebrew, Arabic, Han, ... (not digits, punctuation or symbols, which
// every script shares).
bool IsOtherScript(char32_t ch);

// The text with letters and their combining marks composed (NFC: "e" and
// U+0301 become "é"), as a Mac often writes them apart.
std::string Composed(std::string_view utf8);

// The text, composed, with every run of letters of other scripts written
// in Latin letters (Any-Latin: "Ольга" is "Olʹga", "Νίκος" is "Níkos",
// "やまだ" is "Yamada": the words of a script without capitals begin with
// one); Latin letters, digits, punctuation and symbols stay as they are.
std::string OtherScriptsToLatin(std::string_view utf8);

// Latin letters and signs in ASCII where ICU has a form for them
// (Latin-ASCII: "ʹ" is "'", "ł" is "l", "ﬁ" is "fi"); what has none stays
// as it is.
std::string LatinToAscii(std::string_view utf8);

}  // namespace platform
