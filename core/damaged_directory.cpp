/*
 * Marks the directory damaged before the disk error, since control never returns from there.
 */
#include "core/damaged_directory.h"

#include "core/state.h"
#include "window/dialog.h"

namespace core {

void DirectoryLoadFailed() {
  State.DirectoryDamaged = true;
  window::DiskError();
}

}  // namespace core
