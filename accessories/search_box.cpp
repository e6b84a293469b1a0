/*
 * Draws the typed-search box in line characters, then reprints the text from its start with the
 * mark behind it.
 */
#include "accessories/search_box.h"

#include "accessories/dialog_text.h"
#include "window/dialog.h"
#include "window/win.h"

namespace accessories {

void DrawSearchBox(int row, int col) {
  const std::string edge(31, '\xCD');
  PutText(row, col, 7, "\xC9" + edge + "\xBB");
  PutText(row + 1, col, 7, "\xBA" + std::string(31, ' ') + "\xBA");
  PutText(row + 2, col, 7, "\xC8" + edge + "\xBC");
}

void ShowSearchText(int row, int col, const std::string& text, bool dropped) {
  PutText(row, col, 15, text);
  window::WinColor(1, 31, 0);
  // After a drop the mark covers the removed character and the blank covers the old mark.
  window::WinPrint(1, dropped ? "_ " : "_");
  window::ScreenUpdate();
}

}  // namespace accessories
