/*
 * Runs the import, export and query commands on the directory file without a screen; each returns
 * its output and exit code as a CommandResult instead of printing. All three start with
 * LoadDirectoryFile and give up when it returns a reason. Import streams each input through
 * MergeFile into one DirectoryMerge and saves once at the end, if no error was collected. Export
 * turns the slots into one text, and query tests them one by one. Slots count from 1, and an empty
 * string from a loading or merging helper means success.
 */
#include "app/contacts_command.h"

#include "contacts/ascii_case.h"
#include "contacts/contact_file.h"
#include "contacts/csv_writer.h"
#include "contacts/directory_merge.h"
#include "contacts/entry_mapping.h"
#include "contacts/vcard_writer.h"
#include "contacts/vdir_sync.h"
#include "core/directory.h"
#include "core/directory_search.h"
#include "core/number_match.h"
#include "platform/platform.h"
#include "platform/utf8_to_cp437.h"

namespace app {
namespace {

// Ends the line of each file that failed. It is true for the whole import, since one error text is
// enough to make ImportContacts return before it saves.
constexpr const char* kNothingImported = "; nothing was imported\n";

// Only 1 takes the singular, so zero reads "0 entries added".
std::string Counted(int n, const std::string& one, const std::string& many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string Shown(const std::string& file) { return file == "-" ? "standard input" : file; }

}  // namespace

CommandResult FailedCommand(const std::string& err, int exit_code) { return {exit_code, "", "rlore: " + err + "\n"}; }

std::string LoadDirectoryFile(core::DirectorySlots& slots, int& count, bool& missing) {
  std::string bytes;
  // One byte past the most a directory file can hold tells a file of more
  // than 1000 entries, as does a count above 1000 with records after the
  // 1000th: the import's save would drop what it never read.
  platform::ReadResult read = platform::ReadDosFile(kDirectoryFile, bytes, core::kDirectoryFileMax + 1);
  // Clears what the caller's slots held, so that those the file does not fill are empty entries.
  slots.fill(core::Entry());
  core::DirectoryLoad load = core::LoadDirectoryFrom(read, bytes, slots);
  missing = load.missing;
  count = load.read.count;
  // Tested before the switch, so a file that is both damaged and too long is reported as too long.
  if (load.status == core::LoadStatus::kLoaded || load.status == core::LoadStatus::kDamaged) {
    if (load.read.past_1000 || bytes.size() > core::kDirectoryFileMax)
      return "PHONELIS: the file holds more than 1000 entries; it is left as it is";
  }
  switch (load.status) {
    case core::LoadStatus::kLoaded: return "";
    case core::LoadStatus::kDamaged: return "PHONELIS: " + core::DamageText(load.read) + "; it is left as it is";
    case core::LoadStatus::kNoPermission: return "PHONELIS: cannot be read: permission denied";
    default: return "PHONELIS: cannot be read";
  }
}

bool SaveDirectoryFile(const core::DirectorySlots& slots, int count, std::string* why) {
  return platform::SaveDosFile(kDirectoryFile, core::FormatDirectory(slots, count), why);
}

namespace {

// On failure, why holds just the reason; the caller puts the file's name in front.
bool ReadInput(const std::string& file, std::string& bytes, std::string& why) {
  if (file == "-") {
    if (platform::ReadStandardInput(bytes)) return true;
    why = "cannot be read";
    return false;
  }
  platform::ReadResult read = platform::ReadPathFile(file, bytes);
  if (read == platform::ReadResult::kOk) return true;
  why = read == platform::ReadResult::kMissing ? "no such file" : "cannot be read: " + platform::WhyUnreadable(file);
  return false;
}

// The ending is compared in small letters, so "LIST.VCF" is a vCard file. Standard output has no
// ending and gets vCard. kByName as the result means undecided, which ExportDirectory turns into a
// usage error.
ExportFormat FormatByName(const std::string& file) {
  std::string name = contacts::Lower(file);
  if (name == "-" || name.ends_with(".vcf") || name.ends_with(".vcard")) return ExportFormat::kVcard;
  if (name.ends_with(".csv")) return ExportFormat::kCsv;
  return ExportFormat::kByName;
}

// What one file gave, for its summary line.
struct FileSummary {
  // Entries and duplicates are counted by record, and one contact can give several; the other
  // contact counts go up at most once a contact. Cut fields count only for records that were
  // added.
  int added = 0, duplicates = 0, without_number = 0, cut = 0, transliterated = 0;
};

// The first four counts are shown even when zero, the transliterated names only when there are
// some.
std::string SummaryLine(const std::string& file, const FileSummary& s) {
  std::string line = Shown(file) + ": " + Counted(s.added, "entry added", "entries added") + ", " +
                     Counted(s.duplicates, "duplicate skipped", "duplicates skipped") + ", " +
                     Counted(s.without_number, "contact without a number", "contacts without a number") + ", " +
                     Counted(s.cut, "field cut", "fields cut");
  if (s.transliterated > 0) line += ", " + Counted(s.transliterated, "name transliterated", "names transliterated");
  return line + "\n";
}

// Reads the file's contacts into the merge one at a time, so that a large
// file is never held as contacts or records, and stops once the files
// have more new entries than a directory can hold: the import fails then
// whatever the rest holds. Empty result text: read; else why not.
std::string MergeFile(std::string_view bytes, contacts::DirectoryMerge& merge, FileSummary& summary, bool& full) {
  contacts::BeginFile(merge);
  contacts::ReadFault fault = contacts::StreamContactFile(bytes, [&](contacts::Contact&& contact) {
    contacts::ContactRecords r = contacts::RecordsOf(contact);
    summary.without_number += r.no_number ? 1 : 0;
    bool any_added = false;
    for (size_t k = 0; k < r.records.size(); ++k) {
      if (!contacts::MergeRecord(merge, r.records[k])) {
        ++summary.duplicates;
        continue;
      }
      any_added = true;
      ++summary.added;
      summary.cut += r.cuts[k];
    }
    summary.transliterated += any_added && r.transliterated ? 1 : 0;
    // Tested after all of a contact's records, so the total can pass the limit by more than one.
    // Returning false ends the reading.
    full = contacts::EntriesAdded(merge) > core::kMaxEntries;
    return !full;
  });
  // A stop because the directory is full is not reported here; full tells the caller.
  if (fault.ok()) return "";
  return "line " + std::to_string(fault.line) + ": " + fault.why;
}

// The digits of a query that is a number, "" for any other text.
std::string QueryDigits(const std::string& text) {
  // "+1 (555) 010-2030" gives "15550102030". A "+" counts as formatting only before the first
  // digit, so "555+1" gives "", as does "FLOWERS".
  std::string digits;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9')
      digits += c;
    else if (std::string_view(" -.()").find(c) == std::string_view::npos && !(c == '+' && digits.empty()))
      return "";
  }
  return digits;
}

// Either test is enough. text is in the PC character set, as the slots are; digits come from
// QueryDigits.
bool QueryMatches(const core::DirectorySlots& slots, int k, const std::string& text, const std::string& digits) {
  // Find's search of the one slot k.
  if (core::FindMatch(slots, k, text, k) == k) return true;
  // An empty string is found in every number, so without this test a search for a name would match
  // all entries.
  if (digits.empty()) return false;
  // Both sides are bare digits, so "5550102" finds an entry written "555-0102", also inside a
  // longer number.
  return core::NumberDigits(slots[k].number).find(digits) != std::string::npos;
}

}  // namespace

CommandResult ImportContacts(const std::vector<std::string>& files) {
  core::DirectorySlots slots;
  int count = 0;
  bool missing = false;
  if (std::string why = LoadDirectoryFile(slots, count, missing); !why.empty()) return FailedCommand(why);

  // The merge starts from the entries already loaded, so the load has to come first.
  contacts::DirectoryMerge merge = contacts::StartMerge(slots, count);
  CommandResult result;
  bool full = false;
  // Once full is set, the remaining files are not opened, as the import can no longer succeed.
  for (size_t f = 0; f < files.size() && !full; ++f) {
    const std::string& file = files[f];
    std::string bytes, why;
    if (!ReadInput(file, bytes, why)) {
      result.err += "rlore: " + Shown(file) + ": " + why + kNothingImported;
      // Goes on to the next file so that one run names each file that fails.
      continue;
    }
    FileSummary summary;
    why = MergeFile(bytes, merge, summary, full);
    if (!why.empty())
      result.err += "rlore: " + Shown(file) + ": " + why + kNothingImported;
    else
      result.out += SummaryLine(file, summary);
  }
  if (!contacts::Fits(merge)) {
    int room = contacts::RoomBefore(merge);
    // Counting stopped early when full is set, so the exact total is unknown and the message gives
    // only the limit.
    std::string have = full ? "more than " + Counted(core::kMaxEntries, "new entry", "new entries")
                            : Counted(contacts::EntriesAdded(merge), "new entry", "new entries");
    result.err += "rlore: the directory has room for " + Counted(room, "more entry", "more entries") +
                  " of the 1000, the files have " + have + "; nothing was imported, PHONELIS is unchanged\n";
  }
  // Drops the summaries of the files that were read well, because their entries are not saved
  // either.
  if (!result.err.empty()) return {1, "", result.err};
  // A missing directory is saved even with nothing added, which creates it. An existing one with
  // nothing new is not rewritten.
  if (contacts::EntriesAdded(merge) > 0 || missing) {
    contacts::FinishMerge(merge, slots, count);
    std::string why;
    if (!SaveDirectoryFile(slots, count, &why))
      return FailedCommand("PHONELIS: cannot be saved: " + why + "; it is unchanged");
  }
  return result;
}

CommandResult ExportDirectory(const std::string& file, ExportFormat format) {
  // A format given by option wins over the name's ending. This is settled before the directory is
  // read, so an undecided name gives exit code 2 whatever state the directory is in.
  if (format == ExportFormat::kByName) format = FormatByName(file);
  if (format == ExportFormat::kByName)
    return FailedCommand(file + ": give --format vcf or --format csv for a name that ends in neither", 2);
  core::DirectorySlots slots;
  int count = 0;
  bool missing = false;
  if (std::string why = LoadDirectoryFile(slots, count, missing); !why.empty()) return FailedCommand(why);
  if (missing) return FailedCommand("no PHONELIS in this directory");
  std::vector<contacts::EntryFields> entries = contacts::ExportedEntries(slots, count);
  std::vector<std::string> records = contacts::DirectoryRecords(slots, count);
  // The UIDs are matched to the entries by position below, so records that are empty or all blanks
  // must go before CardUids runs, or they would shift the pairs.
  std::erase_if(records, [](const std::string& r) { return r.find_first_not_of(' ') == std::string::npos; });
  std::vector<std::string> uids = contacts::CardUids(records);
  // An entry without a card of the synced folder keeps its UID of its record and place.
  for (size_t i = 0; i < entries.size() && i < uids.size(); ++i)
    if (!uids[i].empty()) entries[i].uid = uids[i];
  std::string text = format == ExportFormat::kVcard ? contacts::WriteVcards(entries) : contacts::WriteCsv(entries);
  if (file == "-") return {0, text, ""};
  std::string why;
  bool to_standard_output = false;
  if (!platform::WriteOutputFile(file, text, why, to_standard_output))
    return FailedCommand(file + ": cannot be written: " + why);
  // Written into standard output, the count would join the entries.
  if (to_standard_output) return {0, "", ""};
  return {0, file + ": " + Counted(static_cast<int>(entries.size()), "entry written", "entries written") + "\n", ""};
}

CommandResult QueryDirectory(const std::string& text) {
  core::DirectorySlots slots;
  int count = 0;
  bool missing = false;
  if (std::string why = LoadDirectoryFile(slots, count, missing); !why.empty()) return FailedCommand(why, 2);
  if (missing) return FailedCommand("no PHONELIS in this directory", 2);
  // Read back as Ringlore's own text: what --query printed finds its entry.
  const std::string searched = platform::Utf8ToCp437(text, platform::TextOrigin::kRinglore).bytes;
  const std::string digits = QueryDigits(text);
  // Starts as "no match" and turns to 0 at the first entry printed.
  CommandResult result{1, "", ""};
  // The second bound keeps k inside the slots whatever count the file gave.
  for (int k = 1; k <= count && k <= core::kMaxEntries; ++k) {
    contacts::EntryFields entry = contacts::FieldsOf(slots[k]);
    // An entry with all three fields empty would print as two bare tabs.
    if (entry.name.empty() && entry.number.empty() && entry.notes.empty()) continue;
    if (!QueryMatches(slots, k, searched, digits)) continue;
    result.out += entry.number + "\t" + entry.name + "\t" + entry.notes + "\n";
    result.exit_code = 0;
  }
  return result;
}

}  // namespace app
