// Reads arbitrary bytes as a CSV file and checks what any reading must
// give; then takes the bytes as directory entries, writes them as
// Ringlore's CSV and checks that reading that back gives every entry
// unchanged.
#include <cstddef>
#include <cstdint>

#include "contacts/csv_reader.h"
#include "contacts/csv_writer.h"
#include "fuzz/contacts_fuzz.h"

namespace {
core::DirectorySlots slots;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  contacts_fuzz::CheckedRecords(contacts::ReadCsvContacts(bytes));

  int count = 0;
  std::vector<std::string> entries = contacts_fuzz::TypeableEntries(bytes, slots, count);
  std::string written = contacts::WriteCsv(contacts::ExportedEntries(slots, count));
  contacts::ReadOutcome back = contacts::ReadCsvContacts(written);
  if (!back.ok() || contacts_fuzz::CheckedRecords(back) != entries) std::abort();
  return 0;
}
