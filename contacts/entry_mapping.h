// A contact fitted into directory records: one 89-character record (name
// 21, number 30, notes 38, code page 437) for each of its numbers.
#pragma once

#include <string>
#include <vector>

#include "contacts/contact.h"

namespace contacts {

struct ContactRecords {
  std::vector<std::string> records;  // the 89 stored characters of each
  std::vector<int> phones;           // which of the contact's phones each record is
  std::vector<int> cuts;             // how many of each record's fields were longer than their width
  bool no_number = false;            // a contact without any number: no records
  bool transliterated = false;       // its name was written in Latin letters
};

// Name: "Family, Given" when the structured name has both, else the
// formatted name, else the one part of the structured name, else the
// organisation; a name in another script by its phonetic name when the
// contact has one. Notes: the number's type label, then the note, joined
// by "; ". A Ringlore entry keeps its name and notes as they stand.
// Records that would be wholly blank are left out. (The readers settle
// the numbers first: contacts/contact_numbers.h.)
ContactRecords RecordsOf(const Contact& contact);

}  // namespace contacts
