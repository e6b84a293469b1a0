#include "contacts/entry_fields.h"

#include <string_view>

#include "platform/cp437.h"

namespace contacts {
namespace {

std::string Field(std::string_view slot, int first, int length) {
  std::string_view field = std::string_view(slot).substr(first - 1, length);
  size_t end = field.find_last_not_of(' ');
  return platform::Cp437ToUtf8(field.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

}  // namespace

EntryFields FieldsOf(std::string_view record) {
  std::string stored(record.substr(0, core::kStoredLength));
  stored.resize(core::kStoredLength, ' ');
  return {Field(stored, core::kNameFirst, core::kNameLength), Field(stored, core::kNumberFirst, core::kNumberLength),
          Field(stored, core::kNotesFirst, core::kNotesLength)};
}

std::vector<EntryFields> ExportedEntries(const core::DirectorySlots& slots, int count) {
  std::vector<EntryFields> entries;
  for (int i = 1; i <= count && i <= core::kMaxEntries; ++i) {
    std::string slot = slots[i].substr(0, core::kStoredLength);
    slot.resize(core::kStoredLength, ' ');
    if (slot.find_first_not_of(' ') == std::string::npos) continue;
    entries.push_back(FieldsOf(slot));
  }
  return entries;
}

}  // namespace contacts
