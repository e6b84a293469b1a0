#include "contacts/entry_fields.h"

#include <string_view>

#include "platform/cp437.h"

namespace contacts {
namespace {

std::string Field(std::string_view field) {
  size_t end = field.find_last_not_of(' ');
  return platform::Cp437ToUtf8(field.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

EntryFields FieldsOfEntry(const core::Entry& entry) {
  return {Field(entry.name), Field(entry.number), Field(entry.notes)};
}

}  // namespace

EntryFields FieldsOf(std::string_view record) { return FieldsOfEntry(core::EntryFromRecord(record, 0)); }

std::vector<EntryFields> ExportedEntries(const core::DirectorySlots& slots, int count) {
  std::vector<EntryFields> entries;
  for (int i = 1; i <= count && i <= core::kMaxEntries; ++i) {
    if (slots[i] == core::Entry()) continue;
    entries.push_back(FieldsOfEntry(slots[i]));
  }
  return entries;
}

}  // namespace contacts
