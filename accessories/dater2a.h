// DATER2A: the date of a day count, the inverse of window::DayNumber.
#pragma once

namespace accessories {

// Day count: days since 1 January 1899 (day 0, a Sunday). Gives month 1 to
// 12, the day of the month and the four-digit year.
void DayToDate(int& month, int& day, int& year, long dayCount);

// Days of the month in the year (Gregorian leap years).
int MonthLength(int month, int year);

}  // namespace accessories
