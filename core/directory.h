// The directory: up to 1000 entries in memory for the whole run, stored
// whole in PHONELIS after every change. The file's bytes are the DOS
// program's: a count line, then 91-byte records (the 89 characters of an
// entry's fields and CR LF), so files move between the two programs.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/entry.h"
#include "platform/platform.h"

namespace core {

inline constexpr int kMaxEntries = 1000;
inline constexpr int kDirectorySlots = 1010;
inline constexpr size_t kRecordBytes = kStoredLength + 2;  // the characters and CR LF
// The longest count line read; a longer one (a large file without line
// ends) makes the file damaged.
inline constexpr size_t kCountLineMax = 255;
// The most of PHONELIS ever read: the count line and 1000 records.
inline constexpr size_t kDirectoryFileMax = kCountLineMax + 2 + kMaxEntries * kRecordBytes;

// Slots 1 to 1010; slot 0 is not used. Slots 1 to EntryCount hold the
// entries; the slots after them are blank, with no identity. The run's
// directory is core::State.Directory (core/state.h).
using DirectorySlots = std::array<Entry, kDirectorySlots + 1>;

// Start-up: every slot blank, no entries, entry 1 current.
void AllocateDirectory();

// Writes slots 1 to EntryCount to PHONELIS. The old file is replaced only
// by a complete new one: false leaves the file as it was. The first save
// after a damaged load keeps the old file under the name in kept_as
// (else kept_as is "").
bool WriteDirectory(std::string& kept_as);

// --- The file format on its own (no file access) ----------------------

// Why PHONELIS bytes are a damaged file. Each leaves the file to be moved
// aside before the first save replaces it (WriteDirectory), and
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

// What loading PHONELIS came to.
enum class LoadStatus {
  kLoaded,
  kCannotCreate,  // it was missing and could not be made
  kNoPermission,  // this user may not read it
  kCannotRead,    // another failure to read it
  kDamaged,       // read, but not a whole directory (read.damage says why)
};

struct DirectoryLoad {
  LoadStatus status = LoadStatus::kLoaded;
  bool missing = false;  // there was no PHONELIS: a new directory of one blank entry
  DirectoryRead read;    // the entries read, and the damage
  bool ok() const { return status == LoadStatus::kLoaded; }
};

// The one loader, on what reading PHONELIS gave: a missing file is a new
// directory of one blank entry, a file that was read is parsed into slots 1
// and up (ParseDirectory), keeping the entries read before any damage.
DirectoryLoad LoadDirectoryFrom(platform::ReadResult result, std::string_view bytes, DirectorySlots& slots);

// Start-up: reads PHONELIS into State.Directory and State.EntryCount, first
// creating it with one blank entry when it is missing, and notes in State
// a file that is damaged (the first save keeps it) or that this user may
// not read (no save replaces it). The caller shows the disk error when the
// load is not ok.
DirectoryLoad LoadDirectory();

// Count line: the number at the start of the first line, up to its line
// end, as BASIC reads it ("2 entries" is 2); above 1000 it is 1000 and the
// records after the 1000th are not looked at. No number there, a negative
// one or a line longer than 255 characters is damage (count 0). Then count
// blocks of 91 bytes whatever they contain, of which the first 89 are an
// entry, each with a new identity. When the file ends inside record i,
// count is i and slot i gets the bytes that were there, blank-padded. Anything after the count's records
// but line ends, blanks and the DOS end-of-file mark (1A) is more records
// than the count says: damage, with the count's records loaded.
DirectoryRead ParseDirectory(std::string_view bytes, DirectorySlots& slots);

// What the damage is, for a message: "the file ends inside entry 3".
std::string DamageText(const DirectoryRead& read);

// The count line and the records of slots 1 to count, each line ended by
// CR LF.
std::string FormatDirectory(const DirectorySlots& slots, int count);

// What a missing PHONELIS is created with: one blank entry.
std::string NewDirectoryFile();

}  // namespace core
