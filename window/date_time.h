// Calendar arithmetic and the texts of times and dates.
#pragma once

#include <string>

namespace window {

// Writes the month's name over the start of text (at least 9 long).
void MonthName(std::string& text, int& len, const int& month);
// Days from 1 January 1899.
void DayNumber(int month, int day, int year, long& days);
std::string SecsToHMS(const long& seconds);
long HMSToSecs(const std::string& text);

// Local time of day as hh:mm:ss and date as mm-dd-yyyy.
std::string TimeText();
std::string DateText();

}  // namespace window
