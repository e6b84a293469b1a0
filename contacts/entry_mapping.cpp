#include "contacts/entry_mapping.h"

#include <algorithm>

#include "contacts/ascii_case.h"
#include "contacts/phone_kinds.h"
#include "contacts/phone_number.h"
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
Cp437Text FittedName(const Contact& c) {
  Cp437Text fitted = Utf8ToCp437(ContactName(c), c.origin);
  bool phonetic = !Trimmed(c.phonetic_family).empty() || !Trimmed(c.phonetic_given).empty();
  if (!fitted.transliterated || !phonetic) return fitted;
  Contact read = c;
  if (!Trimmed(c.phonetic_family).empty()) read.family = c.phonetic_family;
  if (!Trimmed(c.phonetic_given).empty()) read.given = c.phonetic_given;
  read.formatted_name.clear();
  Cp437Text by_reading = Utf8ToCp437(ContactName(read), c.origin);
  by_reading.transliterated = true;  // the name as written was in another script
  return by_reading;
}

std::string Notes(const Contact& c, std::string_view label) {
  if (c.entry || label.empty()) return c.note;
  if (Trimmed(c.note).empty()) return std::string(label);
  return std::string(label) + "; " + c.note;
}

// One number of the contact with every kind it was given.
struct Number {
  std::string text, key;
  std::vector<std::string> labels;
};

// The contact's numbers, each once, in the order they first came; another
// program's extension written the directory's way.
std::vector<Number> NumbersOf(const Contact& c) {
  std::vector<Number> numbers;
  for (const Phone& phone : c.phones) {
    std::string text = c.origin == TextOrigin::kRinglore ? phone.number : MarkedExtension(phone.number);
    std::string key = NumberKey(text);
    auto same = std::find_if(numbers.begin(), numbers.end(), [&](const Number& n) { return n.key == key; });
    // A Ringlore entry's number is its own even when another is alike.
    if (c.entry || same == numbers.end() || (key.empty() && text != same->text)) {
      numbers.push_back({text, key, {}});
      same = numbers.end() - 1;
    }
    std::string label = Lower(Trimmed(phone.label));
    if (!label.empty()) same->labels.push_back(label);
  }
  return numbers;
}

// The field's code page 437 text cut to width and padded with blanks.
void AppendField(std::string& record, const Cp437Text& text, int width, int& cut) {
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
  Cp437Text name = FittedName(contact);
  for (const Number& number : NumbersOf(contact)) {
    MappedRecord record;
    record.stored.reserve(core::kStoredLength);
    AppendField(record.stored, name, core::kNameLength, record.fields_cut);
    AppendField(record.stored, Utf8ToCp437(number.text, contact.origin), core::kNumberLength, record.fields_cut);
    AppendField(record.stored, Utf8ToCp437(Notes(contact, JoinedLabels(number.labels)), contact.origin),
                core::kNotesLength, record.fields_cut);
    if (record.stored.find_first_not_of(' ') == std::string::npos) continue;
    out.transliterated |= name.transliterated;
    out.records.push_back(std::move(record));
  }
  return out;
}

}  // namespace contacts
