#include "core/damaged_directory.h"

#include <string>

#include "core/state.h"
#include "platform/platform.h"
#include "window/dialog.h"

namespace core {

void DirectoryLoadFailed() {
  State.DirectoryDamaged = true;
  window::DiskError();
}

void SetDamagedDirectoryAside() {
  if (!State.DirectoryDamaged) return;
  std::string kept_as;
  if (!platform::Current().SetAsideFile("PHONELIS", kept_as)) window::DiskError();
  State.DirectoryDamaged = false;
  // Told once, like ShowMessage, but the save goes on afterwards.
  if (!kept_as.empty()) window::ShowNotice(" Damaged File Kept As " + kept_as + " ", 7);
}

}  // namespace core
