// Contacts from CSV, told apart by the header line: Ringlore's own
// (Name,Number,Notes), Google Contacts in both of its layouts (Name, Given
// Name, Family Name with Phone N - Type and Phone N - Value; First Name,
// Middle Name, Last Name with Phone N - Label and Phone N - Value; a value
// may hold several numbers joined by " ::: "), Outlook (First Name, Last
// Name, Mobile Phone, Business Phone, Home Phone, ...), and any other CSV
// whose header names a name column and a phone column.
#pragma once

#include <string_view>

#include "contacts/contact.h"

namespace contacts {

// The bytes may be UTF-8 (with or without a byte-order mark), UTF-16 with
// one, or Windows-1252. A header without a name or a phone column, or a
// quoted field that never ends, is a fault.
ReadOutcome ReadCsvContacts(std::string_view bytes);

}  // namespace contacts
