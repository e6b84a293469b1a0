// The directory: up to 1000 fixed-length records in memory for the whole
// run, stored whole in PHONELIS after every change. The file's bytes are the
// DOS program's: a count line, then 91-byte records (89 characters and
// CR LF), so files move between the two programs.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// One record: exactly 90 single-byte characters (code page 437), read by
// character position. 1-based positions: name 1-21, number 22-51 (the list
// shows 22-38; an X or x at 22 dials without the prefix), notes 52-89, and
// a spare 90th character that is never stored.
using DirectoryEntry = std::string;

inline constexpr int kEntryLength = 90;
inline constexpr int kStoredLength = 89;
inline constexpr int kNameFirst = 1, kNameLength = 21;
inline constexpr int kNumberFirst = 22, kNumberLength = 30, kNumberShown = 17;
inline constexpr int kNotesFirst = 52, kNotesLength = 38;
inline constexpr int kMaxEntries = 1000;
inline constexpr int kDirectorySlots = 1010;
inline constexpr size_t kRecordBytes = kStoredLength + 2;  // the characters and CR LF
// The longest count line read; a longer one (a large file without line
// ends) makes the file damaged.
inline constexpr size_t kCountLineMax = 255;
// The most of PHONELIS ever read: the count line and 1000 records.
inline constexpr size_t kDirectoryFileMax = kCountLineMax + 2 + kMaxEntries * kRecordBytes;

// Slots 1 to 1010; slot 0 is not used. Every slot always holds 90
// characters once the directory is allocated. The run's directory is
// core::State.Directory (core/state.h).
using DirectorySlots = std::array<DirectoryEntry, kDirectorySlots + 1>;

// 89 blanks and "0": what insertion and deletion leave in a slot.
DirectoryEntry BlankEntry();

// Start-up: every slot 90 blanks, no entries, entry 1 current.
void AllocateDirectory();

// Start-up: reads PHONELIS into State.Directory and State.EntryCount, first creating it
// with one blank entry when it is missing. A file that cannot be created or
// read, or is damaged, keeps the records read so far and ends in the disk
// error message, which continues at the main loop. A file this user may
// not read is not damaged: it is left alone, and no save replaces it.
void LoadDirectory();

// Writes slots 1 to EntryCount to PHONELIS. The old file is replaced only
// by a complete new one: false leaves the file as it was. The first save
// after a damaged load keeps the old file under the name in kept_as
// (else kept_as is "").
bool WriteDirectory(std::string& kept_as);

// --- The file format on its own (no file access) ----------------------

// Why PHONELIS bytes are a damaged file. Each leaves the file to be moved
// aside before the first save replaces it (core/damaged_directory.h), and
// the import refuses such a file.
enum class DirectoryDamage {
  kNone,
  kEmpty,            // no bytes at all, not even a count
  kCountTooLong,     // a count line longer than 255 characters
  kCountNotANumber,  // the count line does not begin with a number ("x5")
  kCountNegative,    // a count below 0
  kCutShort,         // the file ends inside a record
  kMoreRecords,      // records after those the count line says
};

// Outcome of reading PHONELIS bytes into slots 1 and up.
struct DirectoryRead {
  int count = 0;         // the new EntryCount
  bool complete = true;  // false: damaged (the disk error path); damage says why
  DirectoryDamage damage = DirectoryDamage::kNone;
  // A count above 1000 with entries after the 1000th: not damage for the
  // program, which keeps the first 1000, but entries an import's save
  // would drop without having read them.
  bool past_1000 = false;
};

// Count line: the number at the start of the first line, up to its line
// end, as BASIC reads it ("2 entries" is 2); above 1000 it is 1000 and the
// records after the 1000th are not looked at. No number there, a negative
// one or a line longer than 255 characters is damage (count 0). Then count
// blocks of 91 bytes whatever they contain, of which the first 90 go into a
// slot. When the file ends inside record i, count is i and slot i gets the
// bytes that were there, blank-padded. Anything after the count's records
// but line ends, blanks and the DOS end-of-file mark (1A) is more records
// than the count says: damage, with the count's records loaded.
DirectoryRead ParseDirectory(std::string_view bytes, DirectorySlots& slots);

// What the damage is, for a message: "the file ends inside entry 3".
std::string DamageText(const DirectoryRead& read);

// The count line and the first 89 characters of slots 1 to count, each
// line ended by CR LF.
std::string FormatDirectory(const DirectorySlots& slots, int count);

// What a missing PHONELIS is created with: one blank entry.
std::string NewDirectoryFile();

}  // namespace core
