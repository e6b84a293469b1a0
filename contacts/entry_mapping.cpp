#include "contacts/entry_mapping.h"

#include "contacts/ascii_case.h"
#include "contacts/utf8_to_cp437.h"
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

std::string Notes(const Contact& c, const Phone& phone) {
  std::string label = Lower(Trimmed(phone.label));
  if (c.entry || label.empty()) return c.note;
  if (Trimmed(c.note).empty()) return label;
  return label + "; " + c.note;
}

// The field's code page 437 text cut to width and padded with blanks.
void AppendField(std::string& record, std::string_view utf8, int width, int& cut) {
  std::string text = Utf8ToCp437(utf8);
  if (text.size() > static_cast<size_t>(width)) {
    text.resize(width);
    ++cut;
  }
  text.resize(width, ' ');
  record += text;
}

}  // namespace

ContactRecords RecordsOf(const Contact& contact) {
  ContactRecords out;
  if (contact.phones.empty()) {
    out.no_number = true;
    return out;
  }
  std::string name = ContactName(contact);
  for (size_t k = 0; k < contact.phones.size(); ++k) {
    const Phone& phone = contact.phones[k];
    std::string record;
    record.reserve(core::kStoredLength);
    int cut = 0;
    AppendField(record, name, core::kNameLength, cut);
    AppendField(record, phone.number, core::kNumberLength, cut);
    AppendField(record, Notes(contact, phone), core::kNotesLength, cut);
    if (record.find_first_not_of(' ') == std::string::npos) continue;
    out.fields_cut += cut;
    out.records.push_back(std::move(record));
    out.phones.push_back(static_cast<int>(k));
  }
  return out;
}

}  // namespace contacts
