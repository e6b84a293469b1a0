// Reads arbitrary bytes as a PHONELIS file and checks what any reading must
// give: a count of 0 to 1000, records of 90 characters, and a file that,
// written back, reads again to the same records.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/directory.h"

namespace {
core::DirectorySlots first, second;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  core::DirectoryRead read = core::ParseDirectory(bytes, first);
  if (read.count < 0 || read.count > core::kMaxEntries) std::abort();
  if (bytes.empty() && (read.complete || read.count != 0)) std::abort();
  for (int i = 1; i <= read.count; ++i)
    if (core::EntryRecord(first[i]).size() != core::kStoredLength || first[i].id == 0) std::abort();
  std::string written = core::FormatDirectory(first, read.count);
  if (written.size() != std::to_string(read.count).size() + 2 + 91u * read.count) std::abort();
  core::DirectoryRead again = core::ParseDirectory(written, second);
  if (!again.complete || again.count != read.count) std::abort();
  for (int i = 1; i <= read.count; ++i)
    if (second[i] != first[i]) std::abort();
  if (core::FormatDirectory(second, again.count) != written) std::abort();
  return 0;
}
