// The features the main loop hands its keys to. Each is entered from the
// main loop and ends by going back to its top (window::ContinueAtMain) or
// by returning.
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
}  // namespace app

namespace modem {
// Dial source 0: the current entry; 1 and 2: the keypad's number.
void Dialer(int dialMode);
void ManualDialKeypad();
void SetupMenu();
void LogViewer();
void HelpViewer(const std::string& topic);
}  // namespace modem

namespace accessories {
void Calendar();
void QuickMemo();
void Calculator();
void AreaCodeLookup();
void TimeZoneLookup();
void Hangman();
}  // namespace accessories
