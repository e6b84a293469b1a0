// Reads arbitrary bytes as a CSV file and checks what any reading must
// give; then takes the bytes as directory entries, writes them as
// Ringlore's CSV and checks that reading that back gives every entry
// unchanged.
#include <cstddef>
#include <cstdint>

#include "contacts/csv_reader.h"
#include "contacts/csv_writer.h"
#include "fuzz/contacts_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  contacts_fuzz::CheckReaderAndRoundTrip(std::string_view(reinterpret_cast<const char*>(data), size),
                                         contacts::ReadCsvContacts, contacts::WriteCsv);
  return 0;
}
