// vCard 2.1, 3.0 and 4.0 as phones, mail programs and web address books
// export them: folded lines, CR LF or LF, quoted-printable values with soft
// line breaks and a CHARSET, escaped commas, semicolons and line ends,
// grouped properties (item1.TEL with item1.X-ABLabel), tel: URIs, TYPE
// lists and 2.1's bare types, several cards a file. Only the name, the
// organisation, the numbers and the notes are kept; photos and the rest
// are passed over.
#pragma once

#include <string_view>

#include "contacts/contact.h"

namespace contacts {

// True when the text starts (after a byte-order mark and blank lines) with
// BEGIN:VCARD.
bool LooksLikeVcard(std::string_view bytes);

// Every card of the file; a card that has no END:VCARD (the file ends, or
// the next card begins, inside it) is a fault at its BEGIN line.
ReadOutcome ReadVcards(std::string_view bytes);

}  // namespace contacts
