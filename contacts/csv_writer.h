// The directory as Ringlore's own CSV: the header Name,Number,Notes and one
// row an entry.
#pragma once

#include <string>
#include <vector>

#include "contacts/entry_fields.h"

namespace contacts {

// CR LF line ends, UTF-8 without a byte-order mark. A field is quoted when
// it holds a comma, a quote or a line end, or starts or ends with a blank
// (a reader that trims unquoted fields then keeps them).
std::string WriteCsv(const std::vector<EntryFields>& entries);

}  // namespace contacts
