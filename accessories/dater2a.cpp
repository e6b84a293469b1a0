// DATER2A: walks whole years from 1899, then whole months, off the count.
#include "accessories/dater2a.h"

namespace accessories {
namespace {

bool LeapYear(long year) { return year % 400 == 0 || (year % 4 == 0 && year % 100 != 0); }

// The month lengths as one character each, the code minus 20 being the
// length: "0" 28, "1" 29, "2" 30, "3" 31.
constexpr const char* kCommonLengths = "303232332323";
constexpr const char* kLeapLengths = "313232332323";

}  // namespace

int MonthLength(int month, int year) {
  if (month < 1 || month > 12) return 0;
  const char* lengths = LeapYear(year) ? kLeapLengths : kCommonLengths;
  return lengths[month - 1] - 20;
}

void DayToDate(int& month, int& day, int& year, long dayCount) {
  long y = 1899;
  long n = dayCount;
  while (n >= 365) {
    n -= LeapYear(y) ? 366 : 365;
    ++y;
  }
  // Subtracting 366 from day 365 of a leap year overshoots by one: that day
  // was the year's last.
  if (n < 0) {
    month = 12;
    day = 31;
    year = static_cast<int>(y - 1);
    return;
  }
  year = static_cast<int>(y);
  n += 1;
  month = 1;
  while (MonthLength(month, year) < n) {
    n -= MonthLength(month, year);
    ++month;
  }
  day = static_cast<int>(n);
}

}  // namespace accessories
