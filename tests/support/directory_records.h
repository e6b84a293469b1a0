// Directory records and PHONELIS files as the tests write and expect them.
#pragma once

#include <string>
#include <vector>

#include "core/entry.h"

namespace testing_support {

// The 89 stored characters of a record: the name in 1 to 21, the number in
// 22 to 51, the notes in 52 to 89, each cut to its field and padded with
// blanks.
inline std::string RecordText(const std::string& name, const std::string& number = "", const std::string& notes = "") {
  std::string r = name.substr(0, 21);
  r.resize(21, ' ');
  r += number.substr(0, 30);
  r.resize(51, ' ');
  r += notes.substr(0, 38);
  r.resize(89, ' ');
  return r;
}

// An entry of these fields, each cut to its field and padded with blanks.
inline core::Entry Record(const std::string& name, const std::string& number = "", const std::string& notes = "") {
  return core::MakeEntry(name, number, notes);
}
inline core::Entry LoadedRecord(const std::string& name, const std::string& number = "",
                                const std::string& notes = "") {
  return Record(name, number, notes);
}

// Entries "Name i", "555-i", "note i" for i from 1 to count.
inline std::vector<core::Entry> Numbered(int count) {
  std::vector<core::Entry> records;
  for (int i = 1; i <= count; ++i)
    records.push_back(Record("Name " + std::to_string(i), "555-" + std::to_string(i), "note " + std::to_string(i)));
  return records;
}

// PHONELIS as it must be on disk for these records (RecordText) or entries.
inline std::string FileOf(const std::vector<std::string>& records) {
  std::string out = std::to_string(records.size()) + "\r\n";
  for (const auto& r : records) out += r.substr(0, 89) + "\r\n";
  return out;
}
inline std::string FileOf(const std::vector<core::Entry>& records) {
  std::string out = std::to_string(records.size()) + "\r\n";
  for (const auto& r : records) out += r.name + r.number + r.notes + "\r\n";
  return out;
}

}  // namespace testing_support
