// The records a contacts file gives, for tests: the readers and the mapping
// together, as the import uses them.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "contacts/contact_file.h"
#include "contacts/entry_mapping.h"
#include "tests/support/directory_records.h"

namespace contacts_test {

inline std::string CorpusFile(const std::string& name) {
  std::ifstream in(std::string(RINGLORE_SOURCE_DIR) + "/tests/contacts/corpus/" + name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

struct Records {
  std::vector<std::string> records;
  int without_number = 0;
  int cut = 0;
  int transliterated = 0;  // contacts whose name was transliterated
  std::string error;       // "line N: why"
};

inline Records RecordsOfFile(const std::string& bytes) {
  Records out;
  contacts::ReadOutcome read = contacts::ReadContactFile(bytes);
  if (!read.ok()) {
    out.error = "line " + std::to_string(read.error_line) + ": " + read.error;
    return out;
  }
  for (const contacts::Contact& c : read.contacts) {
    contacts::ContactRecords r = contacts::RecordsOf(c);
    out.records.insert(out.records.end(), r.records.begin(), r.records.end());
    for (int cut : r.cuts) out.cut += cut;
    out.without_number += r.no_number;
    out.transliterated += r.transliterated;
  }
  return out;
}

using testing_support::RecordText;

}  // namespace contacts_test
