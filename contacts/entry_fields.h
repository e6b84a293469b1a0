// The directory's entries as the writers hand them to other programs: in
// their order, wholly blank ones left out, each field in UTF-8 without the
// blanks that pad it on the right. Leading and inner blanks, commas,
// semicolons and backslashes stay, so that importing the written file into
// an empty directory gives back every entry the line editor can type, byte
// for byte.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/directory.h"

namespace contacts {

struct EntryFields {
  std::string name, number, notes;
  std::string uid{};  // the UID of the entry's card in the synced folder; "" when it has none
};

// One record's fields (its first 89 characters, blank-padded when shorter).
EntryFields FieldsOf(std::string_view record);

std::vector<EntryFields> ExportedEntries(const core::DirectorySlots& slots, int count);

}  // namespace contacts
