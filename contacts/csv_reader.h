// Contacts from CSV, told apart by the header line: Ringlore's own
// (Name,Number,Notes), Google Contacts in both of its layouts (Name, Given
// Name, Family Name with Phone N - Type and Phone N - Value; First Name,
// Middle Name, Last Name with Phone N - Label and Phone N - Value; a value
// may hold several numbers joined by " ::: "), Outlook (First Name, Last
// Name, Mobile Phone, Business Phone, Home Phone, Callback, ISDN, Telex,
// ...), Thunderbird, the German, French and Spanish headers of these
// (Vorname, Nachname, Telefon, Mobil, Prénom, Nom, Téléphone, Portable,
// Nombre, Apellidos, Teléfono, Móvil), and any other CSV whose header names
// a name column and a phone column. A type column ("Phone Type") labels
// its number. Excel's "sep=;" first line names the separator.
#pragma once

#include <string_view>

#include "contacts/contact.h"

namespace contacts {

// Hands over each row's contact as it is read. The bytes may be UTF-8
// (with or without a byte-order mark), UTF-16, or Windows-1252. A header
// without a name or a phone column, or a quoted field that never ends, is
// a fault; a text with no line at all holds no contacts.
ReadFault StreamCsvContacts(std::string_view bytes, const ContactSink& each);

// Every row's contact, or the fault.
ReadOutcome ReadCsvContacts(std::string_view bytes);

}  // namespace contacts
