// A contact as the readers find it in a vCard or a CSV file, in UTF-8,
// before it is fitted into directory records.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/utf8_to_cp437.h"

namespace contacts {

struct Phone {
  std::string number;
  std::string label;  // "cell", "work fax", a custom label; "" when none
  // The lines of the file (1-based) where the properties it was read from
  // begin (a vCard's TEL, or both TELs of a number given twice), so that a
  // change of the entry can be written back into just those.
  std::vector<int> lines;
};

struct Contact {
  std::string formatted_name;  // FN, or a CSV's full-name column
  std::string family, given;   // the structured name
  // How the family and given names are read, where a phone or an address
  // book keeps that for a name in kanji or another script (X-PHONETIC-
  // LAST-NAME, Google's Phonetic Last Name).
  std::string phonetic_family, phonetic_given;
  std::string organization;
  std::string note;
  std::vector<Phone> phones;
  // A row of Ringlore's own CSV: an entry, not a contact. Its name and
  // notes are taken as they stand, and its one phone, even an empty one,
  // is the entry's number.
  bool entry = false;
  // Ringlore's own CSV or vCard: every field comes back as the entry held
  // it (no number is rewritten, no letter transliterated).
  platform::TextOrigin origin = platform::TextOrigin::kOtherProgram;
  int line = 0;  // where it begins in its file, 1-based
};

// The first fault of a file, or none.
struct ReadFault {
  int line = 0;     // 0: no fault
  std::string why;  // e.g. "card without END:VCARD"
  bool ok() const { return line == 0; }
};

// Takes each contact as the reader finds it; false stops the reading (the
// reader then ends without a fault). Contacts handed over before a fault
// was found are not taken back: the caller drops them with the file.
using ContactSink = std::function<bool(Contact&&)>;

// What reading a whole file gave: the contacts, or the first fault found.
struct ReadOutcome {
  std::vector<Contact> contacts;
  int error_line = 0;  // 0: no fault
  std::string error;   // e.g. "card without END:VCARD"
  bool ok() const { return error_line == 0; }
};

// Runs a streaming reader and keeps every contact (none after a fault).
template <typename Stream>
ReadOutcome Collected(Stream stream) {
  ReadOutcome out;
  ReadFault fault = stream([&](Contact&& c) {
    out.contacts.push_back(std::move(c));
    return true;
  });
  if (!fault.ok()) {
    out.contacts.clear();
    out.error_line = fault.line;
    out.error = std::move(fault.why);
  }
  return out;
}

}  // namespace contacts
