#include "app/contacts_command.h"

#include "contacts/ascii_case.h"
#include "contacts/contact_file.h"
#include "contacts/csv_writer.h"
#include "contacts/directory_merge.h"
#include "contacts/entry_mapping.h"
#include "contacts/vcard_writer.h"
#include "contacts/vdir_sync.h"
#include "core/directory.h"
#include "platform/platform.h"

namespace app {
namespace {

constexpr const char* kDirectoryFile = "PHONELIS";
constexpr const char* kNothingImported = "; nothing was imported\n";

std::string Counted(int n, const std::string& one, const std::string& many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string Shown(const std::string& file) { return file == "-" ? "standard input" : file; }

CommandResult Failed(std::string err, int exit_code = 1) { return {exit_code, "", "rlore: " + err + "\n"}; }

}  // namespace

std::string LoadDirectoryFile(core::DirectorySlots& slots, int& count, bool& missing) {
  std::string bytes;
  platform::ReadResult read = platform::ReadDosFile(kDirectoryFile, bytes, core::kDirectoryFileMax);
  slots.fill(core::Entry());
  core::DirectoryLoad load = core::LoadDirectoryFrom(read, bytes, slots);
  missing = load.missing;
  count = load.read.count;
  switch (load.status) {
    case core::LoadStatus::kLoaded: return "";
    case core::LoadStatus::kDamaged: return "PHONELIS: " + core::DamageText(load.read) + "; it is left as it is";
    default: return "PHONELIS: cannot be read";
  }
}

namespace {

bool ReadInput(const std::string& file, std::string& bytes, std::string& why) {
  if (file == "-") {
    if (platform::ReadStandardInput(bytes)) return true;
    why = "cannot be read";
    return false;
  }
  platform::ReadResult read = platform::ReadPathFile(file, bytes);
  if (read == platform::ReadResult::kOk) return true;
  why = read == platform::ReadResult::kMissing ? "no such file" : "cannot be read (not a readable file)";
  return false;
}

ExportFormat FormatByName(const std::string& file) {
  std::string name = contacts::Lower(file);
  if (name == "-" || name.ends_with(".vcf") || name.ends_with(".vcard")) return ExportFormat::kVcard;
  if (name.ends_with(".csv")) return ExportFormat::kCsv;
  return ExportFormat::kByName;
}

}  // namespace

CommandResult ImportContacts(const std::vector<std::string>& files) {
  core::DirectorySlots slots;
  int count = 0;
  bool missing = false;
  if (std::string why = LoadDirectoryFile(slots, count, missing); !why.empty()) return Failed(why);

  contacts::DirectoryMerge merge = contacts::StartMerge(slots, count);
  CommandResult result;
  int new_entries = 0;
  for (const std::string& file : files) {
    std::string bytes, why;
    if (!ReadInput(file, bytes, why)) {
      result.err += "rlore: " + Shown(file) + ": " + why + kNothingImported;
      continue;
    }
    contacts::ReadOutcome read = contacts::ReadContactFile(bytes);
    if (!read.ok()) {
      result.err +=
          "rlore: " + Shown(file) + ": line " + std::to_string(read.error_line) + ": " + read.error + kNothingImported;
      continue;
    }
    std::vector<std::string> records;
    int without_number = 0, cut = 0;
    for (const contacts::Contact& c : read.contacts) {
      contacts::ContactRecords r = contacts::RecordsOf(c);
      without_number += r.no_number ? 1 : 0;
      cut += r.fields_cut;
      records.insert(records.end(), r.records.begin(), r.records.end());
    }
    contacts::FileMerge merged = contacts::MergeRecords(merge, records);
    new_entries += merged.added;
    result.out += Shown(file) + ": " + Counted(merged.added, "entry added", "entries added") + ", " +
                  Counted(merged.duplicates, "duplicate skipped", "duplicates skipped") + ", " +
                  Counted(without_number, "contact without a number", "contacts without a number") + ", " +
                  Counted(cut, "field cut", "fields cut") + "\n";
  }
  if (!result.err.empty()) return {1, "", result.err};
  if (!contacts::Fits(merge)) {
    int room = contacts::RoomBefore(merge);
    return Failed("the directory has room for " + Counted(room, "more entry", "more entries") + " of the 1000, the " +
                  "files have " + Counted(new_entries, "new entry", "new entries") +
                  "; nothing was imported, PHONELIS is unchanged");
  }
  if (new_entries > 0 || missing) {
    contacts::FinishMerge(merge, slots, count);
    if (!platform::SaveDosFile(kDirectoryFile, core::FormatDirectory(slots, count)))
      return Failed("PHONELIS: cannot be saved; it is unchanged");
  }
  return result;
}

CommandResult ExportDirectory(const std::string& file, ExportFormat format) {
  if (format == ExportFormat::kByName) format = FormatByName(file);
  if (format == ExportFormat::kByName)
    return Failed(file + ": give --format vcf or --format csv for a name that ends in neither", 2);
  core::DirectorySlots slots;
  int count = 0;
  bool missing = false;
  if (std::string why = LoadDirectoryFile(slots, count, missing); !why.empty()) return Failed(why);
  if (missing) return Failed("no PHONELIS in this directory");
  std::vector<contacts::EntryFields> entries = contacts::ExportedEntries(slots, count);
  std::vector<std::string> records = contacts::DirectoryRecords(slots, count);
  std::erase_if(records, [](const std::string& r) { return r.find_first_not_of(' ') == std::string::npos; });
  std::vector<std::string> uids = contacts::CardUids(records);
  for (size_t i = 0; i < entries.size() && i < uids.size(); ++i) entries[i].uid = uids[i];
  std::string text = format == ExportFormat::kVcard ? contacts::WriteVcards(entries) : contacts::WriteCsv(entries);
  if (file == "-") return {0, text, ""};
  if (!platform::SavePathFile(file, text)) return Failed(file + ": cannot be written");
  return {0, file + ": " + Counted(static_cast<int>(entries.size()), "entry written", "entries written") + "\n", ""};
}

}  // namespace app
