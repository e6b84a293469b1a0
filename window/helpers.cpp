// Small screen, keyboard and time helpers.
#include "window/helpers.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/platform.h"

namespace window {
namespace {

// MonthName finds a name by counting capitals, up to the 16th. The X's after December are
// one-letter names that give 13 to 16 something to land on.
constexpr const char* kMonths =
    "JanuaryFebruaryMarchAprilMayJuneJulyAugustSeptemberOctoberNovemberDecemberXXXXX";
constexpr int kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

bool LeapYear(long y) { return y % 400 == 0 || (y % 4 == 0 && y % 100 != 0); }

// One round of RetraceDelay: 25 scan lines of a 31.5 kHz display.
constexpr double kRetraceUnitMs = 25.0 / 31.5;

}  // namespace

int CharAt(const std::string& text, int n) {
  if (n < 1 || n > static_cast<int>(text.size())) return -1;
  return static_cast<unsigned char>(text[n - 1]);
}

void MonthName(std::string& text, int& len, const int& month) {
  // The mask keeps the count within 1 to 16 for whatever month comes in: 17 wraps to 1 and 0
  // becomes 16, an X.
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
  // Text past the name stays: May over nine # leaves May and six #, and len is 3.
  if (text.size() < static_cast<size_t>(len)) text.resize(len, ' ');
  text.replace(0, len, kMonths + start, len);
}

void StuffKeys(const std::string& text) {
  std::vector<std::string> keys;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\0') {
      keys.emplace_back(1, text[i]);
    } else if (i + 1 < text.size()) {
      // The scan code is consumed with its 0, so it is not read again as a key of its own; a 0 at
      // the very end gives no key.
      keys.push_back(platform::Ext(static_cast<unsigned char>(text[++i])));
    }
  }
  platform::Current().StuffKeys(keys);
}

void RetraceDelay(int n) {
  if (n <= 0) return;
  platform::Current().SleepMs(n * kRetraceUnitMs);
}

// Sums the days before the month, the day counted from 0, a leap day after February and the whole
// years from 1899. 1 March of year 80 (1980) gives 59 + 0 + 1 + 29584 = 29644.
void DayNumber(int month, int day, int year, long& days) {
  int m = month & 15;
  int d = (day - 1) & 31;
  long y = year < 100 ? year + 1900 : year;
  days = (m >= 1 && m <= 12 ? kDaysBefore[m - 1] : 0) + d;
  if (LeapYear(y) && m > 2) ++days;
  for (long year_n = 1899; year_n < y; ++year_n) days += LeapYear(year_n) ? 366 : 365;
}

// 3725 gives 01:02:05. A negative count shows as zero, and hours keep their last two digits, so
// 360000 shows as 00:00:00.
std::string SecsToHMS(const long& seconds) {
  std::string text = "##:##:##";
  long s = seconds < 0 ? 0 : seconds;
  auto put = [&](int at, long v) {
    text[at] = static_cast<char>('0' + (v / 10) % 10);
    text[at + 1] = static_cast<char>('0' + v % 10);
  };
  put(0, s / 3600);
  put(3, (s % 3600) / 60);
  put(6, s % 60);
  return text;
}

// Digits are taken from fixed positions and the separators are not looked at; positions past the
// end count as 0, so "01:02" gives 3720.
long HMSToSecs(const std::string& text) {
  auto digit = [&](size_t i) -> long { return i < text.size() ? static_cast<unsigned char>(text[i]) - 48 : 0; };
  long h = digit(0) * 10 + digit(1), m = digit(3) * 10 + digit(4), s = digit(6) * 10 + digit(7);
  return h * 3600 + m * 60 + s;
}

// A terminal with at least 8 colours counts as a colour VGA; anything else,
// or NO_COLOR set, as a monochrome adapter.
void DetectVideo(int& adapter, int& monitor) {
  // An empty NO_COLOR counts as not set.
  const char* no_color = std::getenv("NO_COLOR");
  bool color = platform::Current().ColorDisplay() && (no_color == nullptr || *no_color == '\0');
  adapter = color ? 6 : 1;
  monitor = color ? 0 : 1;
}

void MakeAttr(int fg, int bg, int& attr) {
  // Foregrounds 16 to 31 are 0 to 15 with blink: 30 on 1 gives 16 + 14 + 128 = 158.
  attr = ((bg & 15) * 16) | (fg & 15);
  if (fg & 16) attr += 128;
}

void VideoWrite(uint16_t* image, int offset, const std::string& text, int row, int col, int attr) {
  // offset is in bytes and a cell is two, hence the half. Nothing is clipped here: the caller
  // keeps the text inside the image.
  uint16_t* cell = image + offset / 2 + (row - 1) * 80 + (col - 1);
  for (unsigned char c : text) *cell++ = static_cast<uint16_t>((attr << 8) | c);
}

void VideoWrite(const std::string& text, int row, int col, int attr) {
  auto& video = platform::Current().Video();
  int at = (row - 1) * platform::kVideoCols + (col - 1);
  for (unsigned char c : text) {
    // Only the ends of video memory stop the text; past the last column it runs on into the next
    // row.
    if (at < 0 || at >= static_cast<int>(video.size())) break;
    video[at++] = platform::Cell{c, static_cast<uint8_t>(attr)};
  }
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
