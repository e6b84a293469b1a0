// Contacts in and out: import of 1000 contacts (vCard 3.0 from a phone and
// Google's CSV, each contact one number) into a new PHONELIS, and export of
// 1000 entries as vCard 4.0 and as CSV; the whole command in a temporary
// directory (the import's save flushes to disk before it renames) and the
// reading or writing of the text alone.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/contacts_command.h"
#include "bench/median.h"
#include "bench/scratch_dir.h"
#include "contacts/contact_file.h"
#include "contacts/csv_writer.h"
#include "contacts/entry_mapping.h"
#include "contacts/vcard_writer.h"
#include "core/directory.h"

namespace {

// Each card has UTF-8 names, a grouped number with a label of its own and an escaped comma in the
// note, so the reader has to decode all of these. Adding i to 1000000 keeps every number distinct
// at seven digits: card 7 gets +49 170 1000007.
std::string PhoneVcards(int n) {
  std::string out;
  for (int i = 1; i <= n; ++i) {
    std::string k = std::to_string(i);
    out += "BEGIN:VCARD\r\nVERSION:3.0\r\nN:M\xC3\xBCller " + k +
           ";J\xC3\xBCrgen;;;\r\nFN:J\xC3\xBCrgen M\xC3\xBCller " + k +
           "\r\nitem1.TEL;type=CELL;type=VOICE;type=pref:+49 170 " + std::to_string(1000000 + i) +
           "\r\nitem1.X-ABLabel:_$!<Mobile>!$_\r\nNOTE:Met at the fair\\, booth " + k + "\r\nEND:VCARD\r\n";
  }
  return out;
}

// The note is quoted because it holds a comma; without the quotes the row would have one column
// too many. Row 7 ends with the number +1 555 100007.
std::string GoogleCsv(int n) {
  std::string out = "First Name,Middle Name,Last Name,Organization Name,Notes,Phone 1 - Label,Phone 1 - Value\r\n";
  for (int i = 1; i <= n; ++i)
    out += "Grace,B,Hopper " + std::to_string(i) + ",Navy,\"Note, " + std::to_string(i) + "\",Mobile,+1 555 " +
           std::to_string(100000 + i) + "\r\n";
  return out;
}

// The temporary stream is closed at the end of the statement, so the bytes have left its buffer
// before the next step opens the file.
void WriteFile(const std::string& name, const std::string& bytes) { std::ofstream(name, std::ios::binary) << bytes; }

// Builds the bytes of a full PHONELIS in memory, with one-byte \x81 letters where the vCards have
// two-byte UTF-8. Slots are filled from 1, not 0.
std::string FullDirectory() {
  core::DirectorySlots slots;
  for (int i = 1; i <= core::kMaxEntries; ++i) {
    char buf[96];
    // Each field is both padded and cut to its width, so the columns hold whatever the number's
    // length: 21 + 30 + 38 = 89 characters, which fit in buf with the closing null.
    std::snprintf(buf, sizeof buf, "%-21.21s%-30.30s%-38.38s", ("M\x81ller, J\x81rgen " + std::to_string(i)).c_str(),
                  ("+49 170 " + std::to_string(1000000 + i)).c_str(), ("cell; booth " + std::to_string(i)).c_str());
    slots[i] = core::EntryFromRecord(buf, core::NewEntryId());
  }
  return core::FormatDirectory(slots, core::kMaxEntries);
}

// PHONELIS is removed before each import so that every run starts without one and does not add to
// the last run's entries. Removing a file that is not there is no error, which the first run
// relies on. The removal is inside the measured function, and a failed import aborts instead of
// giving a figure.
double ImportMicros(const std::string& file) {
  return bench::MedianMicros(20, [&] {
    std::filesystem::remove("PHONELIS");
    if (app::ImportContacts({file}).exit_code != 0) std::abort();
  });
}

// Covers reading the text and mapping contacts to records, with no file involved. Each of the 1000
// contacts has one number and must give one record, so any other total aborts.
double ReadMicros(const std::string& bytes) {
  return bench::MedianMicros(50, [&] {
    contacts::ReadOutcome read = contacts::ReadContactFile(bytes);
    size_t records = 0;
    for (const contacts::Contact& c : read.contacts) records += contacts::RecordsOf(c).records.size();
    if (records != 1000) std::abort();
  });
}

}  // namespace

int main() {
  // Must come before any file is touched: the names below are relative, and ImportMicros deletes
  // PHONELIS from the current directory.
  bench::ScratchDirectory scratch;
  if (!scratch.ok()) return 1;

  const std::string vcards = PhoneVcards(1000), csv = GoogleCsv(1000);
  WriteFile("phone.vcf", vcards);
  WriteFile("google.csv", csv);
  double import_vcf_us = ImportMicros("phone.vcf"), import_csv_us = ImportMicros("google.csv");
  double read_vcf_us = ReadMicros(vcards), read_csv_us = ReadMicros(csv);

  const std::string directory = FullDirectory();
  // Replaces what the last CSV import left, so both exports start from the same known entries.
  WriteFile("PHONELIS", directory);
  // Both exports pass the same format value; only the ending of the file name tells vCard from
  // CSV.
  double export_vcf_us = bench::MedianMicros(20, [] {
    if (app::ExportDirectory("out.vcf", app::ExportFormat::kByName).exit_code != 0) std::abort();
  });
  double export_csv_us = bench::MedianMicros(20, [] {
    if (app::ExportDirectory("out.csv", app::ExportFormat::kByName).exit_code != 0) std::abort();
  });
  core::DirectorySlots slots;
  core::ParseDirectory(directory, slots);
  // The time includes ExportedEntries as well as the writer. The 1000 is written out here while
  // FullDirectory fills kMaxEntries slots, so the two have to agree.
  double write_vcf_us = bench::MedianMicros(50, [&] { contacts::WriteVcards(contacts::ExportedEntries(slots, 1000)); });
  double write_csv_us = bench::MedianMicros(50, [&] { contacts::WriteCsv(contacts::ExportedEntries(slots, 1000)); });

  std::printf("Contacts, 1000 in and out, median:\n");
  std::printf("  rlore --import phone.vcf   %9.1f us  (1000 vCard 3.0 cards, %zu bytes; saved and flushed)\n",
              import_vcf_us, vcards.size());
  std::printf("  rlore --import google.csv  %9.1f us  (1000 rows, %zu bytes; saved and flushed)\n", import_csv_us,
              csv.size());
  std::printf("  read and map the vCards    %9.1f us\n", read_vcf_us);
  std::printf("  read and map the CSV       %9.1f us\n", read_csv_us);
  std::printf("  rlore --export out.vcf     %9.1f us  (1000 entries; written beside, flushed, renamed)\n",
              export_vcf_us);
  std::printf("  rlore --export out.csv     %9.1f us\n", export_csv_us);
  std::printf("  write the vCard text       %9.1f us\n", write_vcf_us);
  std::printf("  write the CSV text         %9.1f us\n", write_csv_us);

  return 0;
}
