// A contact as the readers find it in a vCard or a CSV file, in UTF-8,
// before it is fitted into directory records.
#pragma once

#include <string>
#include <vector>

namespace contacts {

struct Phone {
  std::string number;
  std::string label;  // "cell", "work", a custom label; "" when none
  // The lines of the file (1-based) where the properties it was read from
  // begin (a vCard's TEL), so that a change of the entry can be written
  // back into just those.
  std::vector<int> lines;
};

struct Contact {
  std::string formatted_name;  // FN, or a CSV's full-name column
  std::string family, given;   // the structured name
  std::string organization;
  std::string note;
  std::vector<Phone> phones;
  // A row of Ringlore's own CSV: an entry, not a contact. Its name and
  // notes are taken as they stand, and its one phone, even an empty one,
  // is the entry's number.
  bool entry = false;
  int line = 0;  // where it begins in its file, 1-based
};

// What reading a file gave: the contacts, or the first fault found.
struct ReadOutcome {
  std::vector<Contact> contacts;
  int error_line = 0;  // 0: no fault
  std::string error;   // e.g. "card without END:VCARD"
  bool ok() const { return error_line == 0; }
};

}  // namespace contacts
