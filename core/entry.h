// One directory entry: its name, number and notes, each held blank-padded
// to its field's width in code page 437, and the identity it has for the
// run. The 89-character record the entries are stored as in PHONELIS is
// known only where the file is read and written (core/directory.cpp) and
// where the whole record counts (the search, the sort order).
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace core {

inline constexpr int kNameLength = 21;
inline constexpr int kNumberLength = 30, kNumberShown = 17;
inline constexpr int kNotesLength = 38;
// The record: name, number and notes side by side, no separators.
inline constexpr int kStoredLength = kNameLength + kNumberLength + kNotesLength;

// Which entry an entry is, for the run: given when an entry comes into the
// directory (loaded, inserted, imported) and kept while it is edited,
// moved by a sort or shifted by an insert or a delete. 0 is no entry (a
// slot past the last one). Identities are never reused within a run and
// are not stored.
using EntryId = std::uint64_t;

struct Entry {
  std::string name = std::string(kNameLength, ' ');
  std::string number = std::string(kNumberLength, ' ');  // an X or x first dials without the prefix
  std::string notes = std::string(kNotesLength, ' ');
  EntryId id = 0;
};

// Entries are equal when their text is; the identity is compared on its own.
bool operator==(const Entry& a, const Entry& b);

// text cut to width characters or padded with blanks to it: every field of
// an entry and of its record is held this way.
std::string PadField(std::string_view text, size_t width);
// A field's text without the blanks that pad it.
std::string Unpadded(std::string_view field);

// A new identity, never given before in this run.
EntryId NewEntryId();
// A blank entry that is an entry: what Ins puts in the directory.
Entry NewEntry();
// An entry of the three texts (each cut or padded to its field), with a
// new identity.
Entry MakeEntry(std::string_view name, std::string_view number = "", std::string_view notes = "");

// The record of an entry (89 characters) and the entry of a record (the
// first 89 characters, blank-padded when shorter), which gets id.
std::string EntryRecord(const Entry& entry);
Entry EntryFromRecord(std::string_view record, EntryId id);

// The order of the sort: the records compared as unsigned character codes.
bool RecordLess(const Entry& a, const Entry& b);

// Shows an entry in test failures.
void PrintTo(const Entry& entry, std::ostream* os);

}  // namespace core
