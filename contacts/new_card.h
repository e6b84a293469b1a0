// The card of an entry that has none yet: vCard 3.0, which CardDAV servers
// and phones take most widely, under a fresh UID, with Ringlore's PRODID.
#pragma once

#include <string>

#include "contacts/entry_fields.h"

namespace contacts {

// FN and N from "Family, Given" (FN "Given Family"; a name without ", "
// is the whole of FN and N's family name), TEL with a TYPE when the notes
// begin with a label of its kind (as --export types it, an Apple label
// beside it where the types alone do not give it back), NOTE with the
// rest of the notes. Reading the
// card gives back the entry. CR LF line ends, lines folded at 75 bytes.
std::string NewCard(const EntryFields& entry, const std::string& uid);

// The file a new card is written to.
std::string NewCardFileName(const std::string& uid);

}  // namespace contacts
