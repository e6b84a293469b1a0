// Find's search on its own, for the find dialog and its benchmark.
#pragma once

#include <string_view>

#include "core/directory.h"

namespace app {

// The first slot from start to count whose 90 characters contain text, the
// letters a to z compared as capitals; 0 when none does. An empty text
// matches the first slot looked at.
int FindMatch(const core::DirectorySlots& slots, int count, std::string_view text, int start);

}  // namespace app
