// Ins, Del, E and N on the main screen: entries are edited in place, in
// edit fields laid over the cells of their list row, and every change is
// written to PHONELIS at once.
#include <string>

#include "app/directory_save.h"
#include "app/features.h"
#include "app/main_screen.h"
#include "core/directory.h"
#include "core/key_wait.h"
#include "core/run_options.h"
#include "core/settings.h"
#include "core/state.h"
#include "window/dialog.h"
#include "window/keys.h"
#include "window/win.h"
#include "window/winput.h"

namespace app {
namespace {

// One of the three fields of an entry and the list cell it is edited over.
struct Field {
  std::string core::Entry::*text;
  int length;  // characters of the field, the longest text
  int col;     // screen column of its list cell
  int shown;   // columns of the list cell and the edit field's view
  bool hint;   // the prefix hint is shown under the row while it is edited
};

constexpr Field kName{&core::Entry::name, core::kNameLength, 2, core::kNameLength, false};
constexpr Field kNumber{&core::Entry::number, core::kNumberLength, 24, core::kNumberShown, true};
constexpr Field kNotes{&core::Entry::notes, core::kNotesLength, 42, core::kNotesLength, false};

const std::string kEnterTabEsc = "\r\t\x1B";
const std::string kTab = "\t";
const std::string kEsc = "\x1B";

int ListRow() { return core::State.CurrentEntry - PageStart(core::State.CurrentEntry) + kFirstListRow; }

std::string FieldText(const Field& f) {
  return core::Unpadded(core::State.Directory[core::State.CurrentEntry].*f.text);
}

void StoreField(const Field& f, const std::string& text) {
  core::State.Directory[core::State.CurrentEntry].*f.text = core::PadField(text, f.length);
}

// The list cell gets the field's text back in the normal colours.
void DrawCell(const Field& f, const std::string& text) {
  window::WinColor(0, core::State.Settings.normalTextColor, core::State.Settings.normalBackColor);
  window::WinLocate(0, ListRow(), f.col);
  window::WinPrint(0, std::string(f.shown, ' '));
  window::WinLocate(0, ListRow(), f.col);
  window::WinPrintGlyphs(0, text.substr(0, f.shown));
}

// Edits one field of the current entry over its list cell and stores it;
// Escape gives the field back as it was. Returns the key that ended it.
std::string EditField(const Field& f) {
  std::string text = FieldText(f);
  if (f.hint) {
    window::OpenDialogAt(
        {.window = 2, .col = 10, .row = ListRow() + 2, .width = 45, .height = 1, .frame_color = 15, .text_color = 14});
    window::WinPrint(2, " Start The Number With 'X' To Ignore Prefix.");
  }
  window::OpenDialogAt(
      {.window = 3, .col = f.col, .row = ListRow(), .width = f.shown, .height = 1, .frame_color = 0, .text_color = 15});
  window::ScreenUpdate();
  const std::string copy = text;
  // Editing starts behind the text.
  std::string key;
  window::WinInput(3, core::EditableChars(), kEnterTabEsc, std::string(1, '\0'), f.length, window::kAtTextEnd, text,
                   key);
  if (key == kEsc) text = copy;
  DrawCell(f, text);
  window::HideDialogs();
  StoreField(f, text);
  return key;
}

// The three fields in turn, notes first when asked; Tab after the notes
// starts again at the name. Whatever ends it, the directory is saved: the
// editor has no way out without a save.
void EditFields(bool notes_first) {
  bool from_name = !notes_first;
  for (;;) {
    if (from_name) {
      EditField(kName);
      EditField(kNumber);
    }
    if (EditField(kNotes) != kTab) break;
    from_name = true;
  }
  // A PHONELIS whose count is 0 shows a blank slot 1 that E and N edit. The
  // DOS program then saved no records and the edit was lost at the next
  // start; the edited slot becomes the directory's entry instead.
  if (core::State.CurrentEntry > core::State.EntryCount) core::State.EntryCount = core::State.CurrentEntry;
  SaveDirectory();
}

void OpenDeleteDialog() {
  window::OpenDialogAt(
      {.window = 1, .col = 4, .row = 8, .width = 72, .height = 1, .frame_color = 12, .text_color = 15});
  window::WinFrame(1, 1, 12, 0);
}

// "Are You Sure You Want To Delete <name>?   (Y)es Or (N)o", the name
// without its trailing blanks and the whole question roughly centred.
void AskDelete() {
  std::string name = FieldText(kName);
  int n = static_cast<int>(name.size());
  window::WinLocate(1, 1, (21 - n) / 2 + 2);
  struct Piece {
    std::string text;
    int color;
  };
  const Piece pieces[] = {{"Are You Sure You Want To Delete ", 10},
                          {name, 15},
                          {"?   (", 14},
                          {"Y", 15},
                          {")es Or (", 14},
                          {"N", 15},
                          {")o", 14}};
  for (const Piece& p : pieces) {
    window::WinColor(1, p.color, 0);
    window::WinPrint(1, p.text);
  }
  window::ScreenUpdate();
}

// Polls until Y (true) or N or Escape (back to the main loop); the arrow
// keys move the dialog meanwhile.
void AwaitYes() {
  for (;;) {
    const std::string key = core::NextKey("Del -");
    if (key == "N" || key == "n" || key == kEsc) window::ReturnToMain();
    if (key == "Y" || key == "y") return;
    if (window::IsExtended(key)) {
      window::MoveWindowByArrow(window::ScanCode(key), {.min_col = 2, .max_col = 7, .min_row = 2, .max_row = 23});
    }
  }
}

void RemoveCurrentEntry() {
  core::CoreState& s = core::State;
  --s.EntryCount;
  if (s.CurrentEntry > s.EntryCount) {
    // The last entry is cleared, not removed: the count stays the same. The
    // blank is another entry.
    s.Directory[s.CurrentEntry] = core::NewEntry();
    s.EntryCount = s.CurrentEntry;
    return;
  }
  for (int j = s.CurrentEntry; j <= s.EntryCount; ++j) s.Directory[j] = s.Directory[j + 1];
  s.Directory[s.EntryCount + 1] = core::Entry();
}

}  // namespace

void InsertEntry() {
  core::CoreState& s = core::State;
  if (s.EntryCount >= core::kMaxEntries) return;
  ++s.EntryCount;
  for (int j = s.EntryCount; j > s.CurrentEntry; --j) s.Directory[j] = s.Directory[j - 1];
  window::ScreenUpdate();
  s.Directory[s.CurrentEntry] = core::NewEntry();
  EditEntry();
}

void EditEntry() {
  // The page without the highlight: the fields lie over the current row.
  DrawPageRows();
  EditFields(false);
}

void EditNotes() { EditFields(true); }

void DeleteEntry() {
  OpenDeleteDialog();
  AskDelete();
  AwaitYes();
  RemoveCurrentEntry();
  window::HideDialogs();
  ShowPage();
  SaveDirectory();
}

}  // namespace app
