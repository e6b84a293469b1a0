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
  // The UID of the entry's card: the one its card in the synced folder has,
  // else (as ExportedEntries gives it) ContentUid of the record.
  std::string uid{};
  int slot = 0;  // where the entry is in the directory, 1-based; 0 when not known
};

// One record's fields (its first 89 characters, blank-padded when shorter).
EntryFields FieldsOf(std::string_view record);
// An entry's fields.
EntryFields FieldsOf(const core::Entry& entry);

// The entries of slots 1 to count, each with its slot and ContentUid.
std::vector<EntryFields> ExportedEntries(const core::DirectorySlots& slots, int count);

// A UID made from a record's 89 characters and its slot, as a URN of a
// UUID: an unchanged directory exports the same UIDs, and two equal
// records in different slots get two.
std::string ContentUid(int slot, std::string_view stored);

}  // namespace contacts
