// Sort's ordering on its own, for the sort command and its benchmark.
// Records compare byte by byte as unsigned codes over all 90 characters, so
// the name decides first, case-sensitively, then the number and the notes.
#pragma once

#include "core/directory.h"

namespace app {

// True when no slot of 1 to count compares greater than the one after it.
bool EntriesInOrder(const core::DirectorySlots& slots, int count);

// Shell sort with halving gaps over slots 1 to count; records move whole and
// equal records are never swapped.
void ShellSortEntries(core::DirectorySlots& slots, int count);

}  // namespace app
