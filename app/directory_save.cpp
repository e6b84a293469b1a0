#include "app/directory_save.h"

#include "app/main_screen.h"
#include "core/damaged_directory.h"
#include "core/directory.h"
#include "window/dialog.h"
#include "window/win.h"

namespace app {
namespace {

void ShowPleaseWait() {
  window::OpenDialogAt(
      {.window = 1, .col = 20, .row = 8, .width = 41, .height = 1, .frame_color = 7, .text_color = 15});
  window::WinPrint(1, " Please Wait While I Update The Entries.");
  window::ScreenUpdate();
}

}  // namespace

void SaveDirectory() {
  window::HideDialogs();
  core::SetDamagedDirectoryAside();
  ShowPleaseWait();
  if (!core::WriteDirectory()) window::SaveError("PHONELIS");
  window::HideDialogs();
  ShowPage();
}

}  // namespace app
