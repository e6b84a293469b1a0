// Checks shared by the contacts readers' fuzz targets: what every reading
// must give, and the round trip of typeable entries through a writer and
// the reader.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "contacts/contact.h"
#include "contacts/entry_fields.h"
#include "contacts/entry_mapping.h"
#include "core/directory.h"

namespace contacts_fuzz {

// A fault names a line and keeps no contacts; every record is 89 bytes of
// code page 437 glyphs (1 to 255; the double quote, which no field of the
// line editor takes, never).
inline std::vector<std::string> CheckedRecords(const contacts::ReadOutcome& read) {
  if (!read.ok() && (read.error_line < 1 || !read.contacts.empty() || read.error.empty())) std::abort();
  std::vector<std::string> records;
  for (const contacts::Contact& c : read.contacts) {
    contacts::ContactRecords r = contacts::RecordsOf(c);
    if (r.no_number != c.phones.empty()) std::abort();
    for (const std::string& record : r.records) {
      if (record.size() != static_cast<size_t>(core::kStoredLength)) std::abort();
      for (unsigned char ch : record)
        if (ch == 0 || ch == '"') std::abort();
      records.push_back(record);
    }
  }
  return records;
}

// The input as entries of a directory (the double quote, which the editor
// refuses, and codes 0 and 255, whose glyph is a blank, become "x"), 89
// bytes each; wholly blank ones are left out, as the
// writers leave them out.
inline std::vector<std::string> TypeableEntries(std::string_view bytes, core::DirectorySlots& slots, int& count) {
  std::vector<std::string> entries;
  count = 0;
  for (size_t at = 0; at < bytes.size() && count < 20; at += core::kStoredLength) {
    std::string record(bytes.substr(at, core::kStoredLength));
    record.resize(core::kStoredLength, ' ');
    for (char& ch : record) {
      unsigned char u = static_cast<unsigned char>(ch);
      if (u == 0 || u == '"' || u == 255) ch = 'x';
    }
    slots[++count] = core::EntryFromRecord(record, core::NewEntryId());
    if (record.find_first_not_of(' ') != std::string::npos) entries.push_back(record);
  }
  return entries;
}

// One fuzz input for a reader and its writer: the reading of the bytes
// must hold what every reading must, and the bytes taken as entries must
// come back unchanged through the writer and the reader.
template <typename Read, typename Write>
void CheckReaderAndRoundTrip(std::string_view bytes, Read read, Write write) {
  static core::DirectorySlots slots;
  CheckedRecords(read(bytes));
  int count = 0;
  std::vector<std::string> entries = TypeableEntries(bytes, slots, count);
  contacts::ReadOutcome back = read(write(contacts::ExportedEntries(slots, count)));
  if (!back.ok() || CheckedRecords(back) != entries) std::abort();
}

}  // namespace contacts_fuzz
