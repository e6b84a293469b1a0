/*
 * Saves the directory behind a wait dialog, runs the live sync, then shows any notice and redraws
 * the page.
 */
#include "app/directory_save.h"

#include <string>

#include "app/live_sync.h"
#include "app/main_screen.h"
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
  ShowPleaseWait();
  std::string kept_as;
  if (!core::WriteDirectory(kept_as)) window::SaveError("PHONELIS");
  // The sync can itself change entries and move CurrentEntry, so it has to come before ShowPage
  // draws the list.
  SyncAfterSave();
  window::HideDialogs();
  // Told once, like ShowMessage, but the save has happened.
  if (!kept_as.empty()) window::ShowNotice(" Damaged File Kept As " + kept_as + " ", 7);
  ShowPage();
}

}  // namespace app
