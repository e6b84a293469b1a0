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
  int slot = 0;  // where the entry is in the directory, 1-based
  std::string name, number, notes;
  // The UID of the entry's card: ContentUid of the record until the entry
  // has a card of its own (a synchronised address book's), whose UID the
  // caller then puts here.
  std::string uid;
};

std::vector<EntryFields> ExportedEntries(const core::DirectorySlots& slots, int count);

// A UID made from a record's 89 characters and its slot, as a URN of a
// UUID: an unchanged directory exports the same UIDs, and two equal
// records in different slots get two.
std::string ContentUid(int slot, std::string_view stored);

}  // namespace contacts
