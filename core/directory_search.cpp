#include "core/directory_search.h"

#include <algorithm>
#include <string>

#include "core/ascii.h"

namespace core {
namespace {

// Only a to z change: other codes, those above 127 included, stay as they are.
bool SameLetter(char a, char b) { return AsciiUpper(a) == AsciiUpper(b); }

}  // namespace

int FindMatch(const DirectorySlots& slots, int count, std::string_view text, int start) {
  std::string record;
  for (int k = std::max(start, 1); k <= count; ++k) {
    if (text.empty()) return k;
    // A text may run from one field into the next, as in the record.
    record.assign(slots[k].name).append(slots[k].number).append(slots[k].notes);
    if (std::search(record.begin(), record.end(), text.begin(), text.end(), SameLetter) != record.end()) return k;
  }
  return 0;
}

}  // namespace core
