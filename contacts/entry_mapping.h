// A contact fitted into directory records: one 89-character record (name
// 21, number 30, notes 38, code page 437) for each of its numbers.
#pragma once

#include <string>
#include <vector>

#include "contacts/contact.h"

namespace contacts {

struct MappedRecord {
  std::string stored;  // the 89 stored characters
  int fields_cut = 0;  // its fields that were longer than their width
};

struct ContactRecords {
  std::vector<MappedRecord> records;
  bool no_number = false;       // a contact without any number: no records
  bool transliterated = false;  // its name was written in Latin letters
};

// Name: "Family, Given" when the structured name has both, else the
// formatted name, else the one part of the structured name, else the
// organisation. Notes: the number's type label, then the note, joined by
// "; ". A number the contact gives twice (with other kinds, or the same)
// is one record, whose label joins its kinds ("work, work fax"); an
// extension is written " x" and its digits after the number. A Ringlore
// entry keeps its name, number and notes as they stand, and a card
// Ringlore wrote its number. Records that would be wholly blank are left
// out.
ContactRecords RecordsOf(const Contact& contact);

}  // namespace contacts
