#include "contacts/entry_fields.h"

#include <string_view>
#include <utility>

#include "platform/cp437.h"

namespace contacts {
namespace {

std::string Field(const std::string& slot, int first, int length) {
  std::string_view field = std::string_view(slot).substr(first - 1, length);
  size_t end = field.find_last_not_of(' ');
  return platform::Cp437ToUtf8(field.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

}  // namespace

EntryFields FieldsOf(const core::DirectoryEntry& record) {
  std::string slot = record.substr(0, core::kStoredLength);
  slot.resize(core::kStoredLength, ' ');
  return {Field(slot, core::kNameFirst, core::kNameLength), Field(slot, core::kNumberFirst, core::kNumberLength),
          Field(slot, core::kNotesFirst, core::kNotesLength)};
}

std::vector<EntryFields> ExportedEntries(const core::DirectorySlots& slots, int count) {
  std::vector<EntryFields> entries;
  for (int i = 1; i <= count && i <= core::kMaxEntries; ++i) {
    EntryFields entry = FieldsOf(slots[i]);
    if (entry.name.empty() && entry.number.empty() && entry.notes.empty()) continue;
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace contacts
