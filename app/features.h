// The directory features the main loop hands its keys to. Each is entered
// from the main loop and ends by going back to its top
// (window::ContinueAtMain) or by returning.
#pragma once

#include <string>

namespace app {
// Directory editing, find, sort and printing.
void InsertEntry();
void DeleteEntry();
void EditEntry();
void EditNotes();
void FindEntry();
void SortEntries();
void PrintDirectory();
// X: the setup menu (colours, modem, dialing), over the main screen.
[[noreturn]] void SetupMenu();
}  // namespace app
