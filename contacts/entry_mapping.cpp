#include "contacts/entry_mapping.h"

#include "contacts/ascii_case.h"
#include "core/directory.h"

namespace contacts {
namespace {

std::string ContactName(const Contact& c) {
  if (c.entry) return c.formatted_name;
  std::string_view family = Trimmed(c.family), given = Trimmed(c.given);
  if (!family.empty() && !given.empty()) return std::string(family) + ", " + std::string(given);
  if (!Trimmed(c.formatted_name).empty()) return c.formatted_name;
  if (!family.empty()) return std::string(family);
  if (!given.empty()) return std::string(given);
  return std::string(Trimmed(c.organization));
}

// A name in another script is read by how the card says it is read, when
// it says so: ICU writes Han by its Mandarin reading, which a Japanese
// name does not have.
platform::Cp437Text FittedName(const Contact& c) {
  platform::Cp437Text fitted = platform::Utf8ToCp437(ContactName(c), c.origin);
  bool phonetic = !Trimmed(c.phonetic_family).empty() || !Trimmed(c.phonetic_given).empty();
  if (!fitted.transliterated || !phonetic) return fitted;
  Contact read = c;
  if (!Trimmed(c.phonetic_family).empty()) read.family = c.phonetic_family;
  if (!Trimmed(c.phonetic_given).empty()) read.given = c.phonetic_given;
  read.formatted_name.clear();
  platform::Cp437Text by_reading = platform::Utf8ToCp437(ContactName(read), c.origin);
  by_reading.transliterated = true;  // the name as written was in another script
  return by_reading;
}

std::string Notes(const Contact& c, std::string_view label) {
  if (c.entry || label.empty()) return c.note;
  if (Trimmed(c.note).empty()) return std::string(label);
  return std::string(label) + "; " + c.note;
}

// The field's code page 437 text cut to width and padded with blanks.
void AppendField(std::string& record, const platform::Cp437Text& text, int width, int& cut) {
  std::string bytes = text.bytes;
  if (bytes.size() > static_cast<size_t>(width)) {
    bytes.resize(width);
    ++cut;
  }
  bytes.resize(width, ' ');
  record += bytes;
}

}  // namespace

ContactRecords RecordsOf(const Contact& contact) {
  ContactRecords out;
  if (contact.phones.empty()) {
    out.no_number = true;
    return out;
  }
  platform::Cp437Text name = FittedName(contact);
  for (size_t k = 0; k < contact.phones.size(); ++k) {
    const Phone& phone = contact.phones[k];
    std::string record;
    record.reserve(core::kStoredLength);
    int cut = 0;
    AppendField(record, name, core::kNameLength, cut);
    AppendField(record, platform::Utf8ToCp437(phone.number, contact.origin), core::kNumberLength, cut);
    AppendField(record, platform::Utf8ToCp437(Notes(contact, Lower(Trimmed(phone.label))), contact.origin),
                core::kNotesLength, cut);
    if (record.find_first_not_of(' ') == std::string::npos) continue;
    out.transliterated |= name.transliterated;
    out.records.push_back(std::move(record));
    out.phones.push_back(static_cast<int>(k));
    out.cuts.push_back(cut);
  }
  return out;
}

}  // namespace contacts
