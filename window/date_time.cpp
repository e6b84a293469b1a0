/*
 * Converts between calendar or clock values and their texts and counts. MonthName cuts a name out
 * of one joined string, DayNumber adds up whole years and the days before the month, and SecsToHMS
 * and HMSToSecs turn seconds into hh:mm:ss and back. TimeText and DateText ask the platform for
 * the time at each call, so two calls may fall on either side of midnight.
 */
#include "window/date_time.h"

#include <cstdio>

#include "platform/platform.h"

namespace window {
namespace {

constexpr const char* kMonths = "JanuaryFebruaryMarchAprilMayJuneJulyAugustSeptemberOctoberNovemberDecemberXXXXX";
constexpr int kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

bool LeapYear(long y) { return y % 400 == 0 || (y % 4 == 0 && y % 100 != 0); }

}  // namespace

void MonthName(std::string& text, int& len, const int& month) {
  // The mask keeps wanted within 1 to 16, and kMonths has 17 capitals, so a start is found for any
  // month: 0 and 13 both give a single X.
  int wanted = ((month - 1) & 15) + 1;
  // Names start at a capital and run on while the letters are small.
  int start = -1;
  for (int i = 0, seen = 0; kMonths[i] != '\0'; ++i) {
    if (kMonths[i] >= 'A' && kMonths[i] <= 'Z' && ++seen == wanted) {
      start = i;
      break;
    }
  }
  len = 1;
  while ((kMonths[start + len] & 0x20) != 0 && kMonths[start + len] != '\0') ++len;
  if (text.size() < static_cast<size_t>(len)) text.resize(len, ' ');
  // Only len characters are replaced; what stood behind them in text stays.
  text.replace(0, len, kMonths + start, len);
}

void DayNumber(int month, int day, int year, long& days) {
  int m = month & 15;
  int d = (day - 1) & 31;
  long y = year < 100 ? year + 1900 : year;
  days = (m >= 1 && m <= 12 ? kDaysBefore[m - 1] : 0) + d;
  if (LeapYear(y) && m > 2) ++days;
  // 1 January 1899 is day 0. 1 March 1900 gives 59 + 0 + 365 = 424, as 1900 is no leap year.
  for (long year_n = 1899; year_n < y; ++year_n) days += LeapYear(year_n) ? 366 : 365;
}

std::string SecsToHMS(const long& seconds) {
  std::string text = "##:##:##";
  long s = seconds < 0 ? 0 : seconds;
  auto put = [&](int at, long v) {
    // Hours keep two digits only: 360000 seconds, 100 hours, read 00:00:00.
    text[at] = static_cast<char>('0' + (v / 10) % 10);
    text[at + 1] = static_cast<char>('0' + v % 10);
  };
  put(0, s / 3600);
  put(3, (s % 3600) / 60);
  put(6, s % 60);
  return text;
}

long HMSToSecs(const std::string& text) {
  auto digit = [&](size_t i) -> long { return i < text.size() ? static_cast<unsigned char>(text[i]) - 48 : 0; };
  long h = digit(0) * 10 + digit(1), m = digit(3) * 10 + digit(4), s = digit(6) * 10 + digit(7);
  return h * 3600 + m * 60 + s;
}

std::string TimeText() {
  platform::DateTime now = platform::Current().Now();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", now.hour, now.minute, now.second);
  return buf;
}

std::string DateText() {
  platform::DateTime now = platform::Current().Now();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", now.month % 100, now.day % 100, now.year % 10000);
  return buf;
}

}  // namespace window
