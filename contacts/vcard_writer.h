// The directory as vCard 4.0: one card an entry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "contacts/entry_fields.h"

namespace contacts {

// The PRODID line of every card Ringlore writes. A card of Ringlore's own
// keeps an entry without a number (an empty TEL); another program's empty
// TEL is no number.
inline constexpr const char* kRingloreProductId = "PRODID:-//Ringlore//NONSGML Ringlore//EN";

// UID when the entry has a card in the synced folder (so that an export and
// the folder agree), FN (and no N, so that a name with no comma or several
// comes back as it is), TEL;VALUE=text (empty for an entry without a number, which keeps it
// an entry when read back) and NOTE when there are notes; CR LF line ends,
// lines folded at 75 bytes.
std::string WriteVcards(const std::vector<EntryFields>& entries);

// RFC 6350 text: backslash, comma and semicolon are escaped.
std::string Escaped(std::string_view text);

// Appends the line and its line end; a line longer than 75 bytes goes on
// in lines that start with a blank, and a fold never splits a UTF-8
// character.
void AppendFolded(std::string& out, std::string_view line, std::string_view line_end = "\r\n");

}  // namespace contacts
