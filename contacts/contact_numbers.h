// A contact's numbers as the directory keeps them, settled once by the
// readers so that the import, the export's round trip and the sync all
// see the same phones: another program's extensions written the one way,
// and a number a card gives twice (Android writes the work phone and the
// work fax with one number) one phone with both kinds.
#pragma once

#include "contacts/contact.h"

namespace contacts {

// Leaves a Ringlore entry's or card's numbers as they stand (an entry's
// number is its own even when another entry's is alike); in another
// program's contact marks extensions and joins the phones of one number:
// their labels joined in order ("work, work fax", each kind once), their
// lines together.
void SettleNumbers(Contact& contact);

}  // namespace contacts
