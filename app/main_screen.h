// The main screen on window 0: the frame, the title row, the key summary,
// and the 14-row page of the directory with the current entry highlighted.
#pragma once

namespace app {

inline constexpr int kPageRows = 14;
inline constexpr int kFirstListRow = 4;

// Start-up: draws the parts of window 0 that never change.
void DrawMainScreen();

// The first slot of the page that shows entry: 1, 15, 29, ...
int PageStart(int entry);

// Draws the 14 list rows of the current page in the normal colours, slots
// above EntryCount included (they are blank). The entry editor starts from
// this, without the highlight and the entry number.
void DrawPageRows();

// DrawPageRows, the current entry highlighted, its number in the title
// row, then a screen update. A feature that wants more afterwards (the
// editor, a save, the setup menu, Find) carries on itself when it returns.
void ShowPage();

}  // namespace app
