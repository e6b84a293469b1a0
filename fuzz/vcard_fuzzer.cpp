// Reads arbitrary bytes as a vCard file and checks what any reading must
// give; then takes the bytes as directory entries, writes them as vCard
// 4.0 and checks that reading that back gives every entry unchanged.
#include <cstddef>
#include <cstdint>

#include "contacts/vcard_reader.h"
#include "contacts/vcard_writer.h"
#include "fuzz/contacts_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  contacts_fuzz::CheckReaderAndRoundTrip(std::string_view(reinterpret_cast<const char*>(data), size),
                                         contacts::ReadVcards, contacts::WriteVcards);
  return 0;
}
