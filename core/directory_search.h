// The search over the directory, for find and for the command line: a text
// anywhere in an entry's record, the letters a to z compared as capitals.
#pragma once

#include <string_view>

#include "core/directory.h"

namespace core {

// The first slot from start to count whose record (name, number and notes
// side by side) contains text; 0 when none does. An empty text matches the
// first slot looked at.
int FindMatch(const DirectorySlots& slots, int count, std::string_view text, int start);

}  // namespace core
