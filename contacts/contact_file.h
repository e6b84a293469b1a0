// A contacts file of either kind, told apart by its content: vCard when it
// begins with BEGIN:VCARD, CSV otherwise.
#pragma once

#include <string_view>

#include "contacts/contact.h"

namespace contacts {

// An empty file (nothing but blanks and line ends) is a fault.
ReadOutcome ReadContactFile(std::string_view bytes);

}  // namespace contacts
