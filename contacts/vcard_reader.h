// vCard 2.1, 3.0 and 4.0 as phones, mail programs and web address books
// export them: folded lines, CR LF or LF, quoted-printable values with soft
// line breaks and a CHARSET, escaped commas, semicolons and line ends,
// grouped properties (item1.TEL with item1.X-ABLabel, even item1.BEGIN),
// tel: URIs, TYPE lists and 2.1's bare types, 2.1's nested AGENT cards,
// several cards a file, text before the first card (a mail's header).
// Only the name, the organisation, the numbers and the notes are kept;
// photos and the rest are passed over without being held.
#pragma once

#include <string_view>

#include "contacts/contact.h"

namespace contacts {

// True when a line of the text is BEGIN:VCARD (after a byte-order mark, a
// mail's header or other lines; UTF-16 is read as such).
bool LooksLikeVcard(std::string_view bytes);

// Hands over every card of the file as it is read; a card that has no
// END:VCARD (the file ends, or the next card begins, inside it) is a fault
// at its BEGIN line.
ReadFault StreamVcards(std::string_view bytes, const ContactSink& each);

// Every card of the file, or the fault.
ReadOutcome ReadVcards(std::string_view bytes);

}  // namespace contacts
