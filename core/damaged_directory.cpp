#include "core/damaged_directory.h"

#include <string>

#include "core/state.h"
#include "platform/platform.h"
#include "window/dialog.h"
#include "window/retrace.h"
#include "window/win.h"

namespace core {

namespace {

// Shown like ShowMessage, in a box as wide as the text, but the save goes
// on afterwards.
void ShowKeptAs(const std::string& name) {
  const std::string text = " Damaged File Kept As " + name + " ";
  const int width = static_cast<int>(text.size());
  window::OpenDialogAt({.window = 1,
                        .col = (80 - width) / 2,
                        .row = 8,
                        .width = width,
                        .height = 1,
                        .frame_color = 7,
                        .text_color = 15});
  window::WinPrint(1, text);
  window::ScreenUpdate();
  window::RetraceDelay(3000);
  window::HideDialogs();
}

}  // namespace

void DirectoryLoadFailed() {
  State.DirectoryDamaged = true;
  window::DiskError();
}

void SetDamagedDirectoryAside() {
  if (!State.DirectoryDamaged) return;
  std::string kept_as;
  if (!platform::Current().SetAsideFile("PHONELIS", kept_as)) window::DiskError();
  State.DirectoryDamaged = false;
  if (!kept_as.empty()) ShowKeptAs(kept_as);
}

}  // namespace core
