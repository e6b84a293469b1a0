// S on the main screen: sorts the directory in place and saves it, unless
// it is already in order.
#include "app/sort.h"

#include <utility>

#include "app/directory_save.h"
#include "app/features.h"
#include "core/state.h"
#include "platform/platform.h"
#include "window/dialog.h"
#include "window/win.h"

namespace app {
namespace {

bool Greater(const core::Entry& a, const core::Entry& b) { return core::RecordLess(b, a); }

void ShowSortDialog() {
  window::OpenDialogAt(
      {.window = 1, .col = 20, .row = 10, .width = 38, .height = 1, .frame_color = 12, .text_color = 31});
  window::WinPrint(1, " Please Wait While I Sort The Entries");
  window::ScreenUpdate();
}

}  // namespace

bool EntriesInOrder(const core::DirectorySlots& slots, int count) {
  for (int i = 1; i < count; ++i)
    if (Greater(slots[i], slots[i + 1])) return false;
  return true;
}

void ShellSortEntries(core::DirectorySlots& slots, int count) {
  // The DOS program ran one more pass with a gap of 0, which compared every
  // record with itself and changed nothing; it is left out.
  for (int gap = count / 2; gap > 0; gap /= 2) {
    for (int k = 1; k <= count - gap; ++k) {
      for (int j = k; j > 0 && Greater(slots[j], slots[j + gap]); j -= gap) std::swap(slots[j], slots[j + gap]);
    }
  }
}

void SortEntries() {
  // The row 25 clock stays still while the records move.
  window::ClockOn(false);
  ShowSortDialog();
  if (EntriesInOrder(core::State.Directory, core::State.EntryCount)) {
    // Nothing is written and the list is not redrawn.
    window::HideDialogs();
    window::ClockOn(true);
    return;
  }
  window::ScreenUpdate();
  platform::Current().Flush();  // the dialog shows while the entries move
  ShellSortEntries(core::State.Directory, core::State.EntryCount);
  window::HideDialogs();
  window::ClockOn(true);
  SaveDirectory();
}

}  // namespace app
