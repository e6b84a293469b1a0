// Reads arbitrary bytes as a vCard file and checks what any reading must
// give; then takes the bytes as directory entries, writes them as vCard
// 4.0 and checks that reading that back gives every entry unchanged.
#include <cstddef>
#include <cstdint>

#include "contacts/vcard_reader.h"
#include "contacts/vcard_writer.h"
#include "fuzz/contacts_fuzz.h"

namespace {
core::DirectorySlots slots;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  contacts_fuzz::CheckedRecords(contacts::ReadVcards(bytes));

  int count = 0;
  std::vector<std::string> entries = contacts_fuzz::TypeableEntries(bytes, slots, count);
  std::string written = contacts::WriteVcards(contacts::ExportedEntries(slots, count));
  contacts::ReadOutcome back = contacts::ReadVcards(written);
  if (!back.ok() || contacts_fuzz::CheckedRecords(back) != entries) std::abort();
  return 0;
}
