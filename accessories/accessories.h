// The accessories, one key each on the main screen. Each draws beside the
// directory's list and ends by going back to the main loop.
#pragma once

namespace accessories {

void Calendar();
void QuickMemo();
void Calculator();
void AreaCodeLookup();
void TimeZoneLookup();
void Hangman();

}  // namespace accessories
