// Directory records and PHONELIS files as the tests write and expect them.
#pragma once

#include <string>
#include <vector>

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

// A 90-character record as the program makes it: the spare 90th is "0" as
// in the blank record.
inline std::string Record(const std::string& name, const std::string& number = "", const std::string& notes = "") {
  return RecordText(name, number, notes) + "0";
}

// A record as loading leaves it in its slot: the spare 90th is the CR of
// its line.
inline std::string LoadedRecord(const std::string& name, const std::string& number = "",
                                const std::string& notes = "") {
  return RecordText(name, number, notes) + "\r";
}

// Records "Name i", "555-i", "note i" for i from 1 to count.
inline std::vector<std::string> Numbered(int count) {
  std::vector<std::string> records;
  for (int i = 1; i <= count; ++i)
    records.push_back(Record("Name " + std::to_string(i), "555-" + std::to_string(i), "note " + std::to_string(i)));
  return records;
}

// PHONELIS as it must be on disk for these records.
inline std::string FileOf(const std::vector<std::string>& records) {
  std::string out = std::to_string(records.size()) + "\r\n";
  for (const auto& r : records) out += r.substr(0, 89) + "\r\n";
  return out;
}

}  // namespace testing_support
