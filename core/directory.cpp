// PHONELIS in memory and on disk.
#include "core/directory.h"

#include <algorithm>

#include "core/number_text.h"
#include "core/state.h"
#include "platform/platform.h"

namespace core {

namespace {

constexpr const char* kFileName = "PHONELIS";

// The count line ends at CR LF, or at a lone CR or LF; the line end is
// consumed with it. Returns the offset of the first record.
size_t CountLineEnd(std::string_view bytes, std::string_view& line) {
  size_t end = std::min(bytes.find_first_of("\r\n"), bytes.size());
  line = bytes.substr(0, end);
  if (end < bytes.size() && bytes[end] == '\r') {
    ++end;
    if (end < bytes.size() && bytes[end] == '\n') ++end;
  } else if (end < bytes.size()) {
    ++end;
  }
  return end;
}

}  // namespace

void AllocateDirectory() {
  State.Directory.fill(Entry{});
  State.EntryCount = 0;
  State.CurrentEntry = 1;
}

namespace {

DirectoryRead Damaged(DirectoryDamage damage, int count = 0) {
  return {.count = count, .complete = false, .damage = damage};
}

// Line ends, blanks and the DOS end-of-file mark after the last record are
// no entries; anything else is.
bool HoldsNoRecords(std::string_view rest) { return rest.find_first_not_of("\r\n \x1a") == std::string_view::npos; }

}  // namespace

DirectoryRead ParseDirectory(std::string_view bytes, DirectorySlots& slots) {
  if (bytes.empty()) return Damaged(DirectoryDamage::kEmpty);
  std::string_view line;
  size_t at = CountLineEnd(bytes, line);
  if (line.size() > kCountLineMax) return Damaged(DirectoryDamage::kCountTooLong);
  // The DOS program read "x5" as 0 and a negative count as it stood; both
  // come only from a damaged file, whose first save would drop every record.
  if (!StartsWithNumber(line)) return Damaged(DirectoryDamage::kCountNotANumber);
  double value = LeadingNumber(line);
  if (value < 0) return Damaged(DirectoryDamage::kCountNegative);
  // A count over 1000 is clamped, not damage: 1500 loads 1000 entries.
  long count = 0;
  if (!RoundInRange(value, 0, kMaxEntries, count)) count = kMaxEntries;
  for (int i = 1; i <= count; ++i, at += kRecordBytes) {
    if (bytes.size() - at < kRecordBytes) {
      // The file ends inside record i: it keeps what was there.
      slots[i] = EntryFromRecord(bytes.substr(at, kStoredLength), NewEntryId());
      return Damaged(DirectoryDamage::kCutShort, i);
    }
    slots[i] = EntryFromRecord(bytes.substr(at, kStoredLength), NewEntryId());
  }
  bool more = !HoldsNoRecords(bytes.substr(at));
  if (value <= kMaxEntries && more) return Damaged(DirectoryDamage::kMoreRecords, static_cast<int>(count));
  return {.count = static_cast<int>(count), .past_1000 = more};
}

std::string DamageText(const DirectoryRead& read) {
  switch (read.damage) {
    case DirectoryDamage::kNone: return "";
    case DirectoryDamage::kEmpty: return "the file is empty";
    case DirectoryDamage::kCountTooLong: return "the count line is longer than 255 characters";
    case DirectoryDamage::kCountNotANumber: return "the count line is not a number";
    case DirectoryDamage::kCountNegative: return "the count line is negative";
    case DirectoryDamage::kCutShort: return "the file ends inside entry " + std::to_string(read.count);
    case DirectoryDamage::kMoreRecords:
      return "the file holds more entries than its count line (" + std::to_string(read.count) + ") says";
  }
  return "";
}

std::string FormatDirectory(const DirectorySlots& slots, int count) {
  count = std::clamp(count, 0, kMaxEntries);
  std::string out = std::to_string(count) + "\r\n";
  out.reserve(out.size() + static_cast<size_t>(count) * kRecordBytes);
  for (int i = 1; i <= count; ++i) {
    out += EntryRecord(slots[i]);
    out += "\r\n";
  }
  return out;
}

std::string NewDirectoryFile() { return "1\r\n" + std::string(kStoredLength, ' ') + "\r\n"; }

DirectoryLoad LoadDirectoryFrom(platform::ReadResult result, std::string_view bytes, DirectorySlots& slots) {
  DirectoryLoad load;
  std::string made;
  if (result == platform::ReadResult::kMissing) {
    load.missing = true;
    made = NewDirectoryFile();
    bytes = made;
  } else if (result == platform::ReadResult::kNoPermission) {
    load.status = LoadStatus::kNoPermission;
    return load;
  } else if (result != platform::ReadResult::kOk) {
    load.status = LoadStatus::kCannotRead;
    load.read.complete = false;
    return load;
  }
  load.read = ParseDirectory(bytes, slots);
  if (!load.read.complete) load.status = LoadStatus::kDamaged;
  return load;
}

DirectoryLoad LoadDirectory() {
  platform::Platform& p = platform::Current();
  State.EntryCount = 0;
  State.DirectoryDamaged = false;
  State.DirectoryUnreadable = false;
  std::string bytes;
  platform::ReadResult result = p.ReadFile(kFileName, bytes, kDirectoryFileMax);
  if (result == platform::ReadResult::kMissing) {
    if (!p.SaveFile(kFileName, NewDirectoryFile()))
      return {.status = LoadStatus::kCannotCreate, .missing = true, .read = {}};
    result = p.ReadFile(kFileName, bytes, kDirectoryFileMax);
  }
  DirectoryLoad load = LoadDirectoryFrom(result, bytes, State.Directory);
  State.EntryCount = load.read.count;
  // A file that could not be read whole is kept. The entries read before
  // the damage are all the program has of it, and the first save would
  // replace the file with those few; so that save keeps the old file under
  // a name that overwrites nothing (WriteDirectory).
  State.DirectoryDamaged = load.status == LoadStatus::kCannotRead || load.status == LoadStatus::kDamaged;
  State.DirectoryUnreadable = load.status == LoadStatus::kNoPermission;
  return load;
}

bool WriteDirectory(std::string& kept_as) {
  kept_as.clear();
  if (State.DirectoryUnreadable) return false;
  State.EntryCount = std::clamp(State.EntryCount, 0, kMaxEntries);
  // The DOS program emptied PHONELIS before writing it and kept its file
  // channel after a failure, so one failed save lost the file and blocked
  // every later save. The platform writes a new file beside the old one and
  // renames it over PHONELIS only when it is complete.
  platform::Platform& p = platform::Current();
  std::string bytes = FormatDirectory(State.Directory, State.EntryCount);
  if (!State.DirectoryDamaged) return p.SaveFile(kFileName, bytes);
  if (!p.ReplaceDamagedFile(kFileName, bytes, kept_as)) return false;
  State.DirectoryDamaged = false;
  return true;
}

}  // namespace core
