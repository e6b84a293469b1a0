// DayToDate against known day counts and, over four centuries, as the exact
// inverse of DayNumber.
#include <gtest/gtest.h>

#include "accessories/dater2a.h"
#include "window/date_time.h"

namespace {

// One day count and the date it stands for, counted so that day 0 is 1 January 1899.
struct DateCase {
  long days;
  int month, day, year;
};

TEST(DayToDate, KnownDayCounts) {
  // Pairs of rows meet at year ends and at the end of February. 1900 has no leap day, so 423 is 28
  // February and 424 is already 1 March, while 36948 is 29 February 2000.
  const DateCase cases[] = {
      {0, 1, 1, 1899},
      {364, 12, 31, 1899},
      {365, 1, 1, 1900},
      {34150, 7, 2, 1992},
      {36949, 3, 1, 2000},
      {36948, 2, 29, 2000},
      {423, 2, 28, 1900},
      {424, 3, 1, 1900},
      {2190, 12, 31, 1904},  // the last day of a leap
                             // year
      {2191, 1, 1, 1905},
  };
  for (const auto& c : cases) {
    // No expected month, day or year is 0, so an output that was left unset fails the checks.
    int month = 0, day = 0, year = 0;
    accessories::DayToDate(month, day, year, c.days);
    EXPECT_EQ(month, c.month) << c.days;
    EXPECT_EQ(day, c.day) << c.days;
    EXPECT_EQ(year, c.year) << c.days;
  }
}

TEST(DayToDate, InvertsDayNumberForEveryDayFrom1899To2400) {
  for (int year = 1899; year <= 2400; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= accessories::MonthLength(month, year); ++day) {
        long days = 0;
        window::DayNumber(month, day, year, days);
        int m = 0, d = 0, y = 0;
        accessories::DayToDate(m, d, y, days);
        // Month and day are packed into one number, 229 for 29 February. ASSERT ends the test at
        // the first wrong date, since the loops run through more than 180,000 days.
        ASSERT_EQ(m * 100 + d, month * 100 + day) << year << "-" << month << "-" << day;
        ASSERT_EQ(y, year) << month << "-" << day;
      }
    }
  }
}

TEST(MonthLength, FebruaryFollowsTheGregorianRule) {
  EXPECT_EQ(accessories::MonthLength(2, 1992), 29);
  EXPECT_EQ(accessories::MonthLength(2, 1900), 28);
  EXPECT_EQ(accessories::MonthLength(2, 2000), 29);
  EXPECT_EQ(accessories::MonthLength(2, 1998), 28);
  EXPECT_EQ(accessories::MonthLength(12, 1998), 31);
  EXPECT_EQ(accessories::MonthLength(11, 1998), 30);
}

}  // namespace
