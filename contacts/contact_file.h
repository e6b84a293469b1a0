// A contacts file of either kind, told apart by its content: vCard when a
// line of it is BEGIN:VCARD, CSV otherwise.
#pragma once

#include <string_view>

#include "contacts/contact.h"

namespace contacts {

// Hands over each contact of the file as it is read. An empty file
// (nothing but blanks and line ends) holds no contacts; that is no fault.
ReadFault StreamContactFile(std::string_view bytes, const ContactSink& each);

// Every contact of the file, or the fault.
ReadOutcome ReadContactFile(std::string_view bytes);

}  // namespace contacts
