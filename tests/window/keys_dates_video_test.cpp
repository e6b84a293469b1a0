// The small helpers: character codes, month names, stuffed keys, the
// retrace delay, day numbers, time texts, attributes, display detection and
// writing straight into a screen image.
#include "window/date_time.h"
#include "window/keys.h"
#include "window/retrace.h"
#include "window/video.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/fake_screen.h"

namespace {

using namespace std::string_literals;
using platform::Ext;
using window::CharAt;

// Checks the small helpers mostly by running a table of inputs through one call and comparing the
// results. Helpers that use keys, the clock or the display run on this fixture, whose base
// supplies the fake platform fake_; the others need no platform and are plain tests. Drain turns
// the waiting keys into a list, so a test can compare what was stuffed and in which order. Results
// returned through reference arguments are preset to values that no case expects, so a call that
// stores nothing fails.
class HelpersTest : public testing_support::FakeScreenTest {
 protected:
  // Every key waiting, stuffed ones first, until the script's end.
  std::vector<std::string> Drain() {
    std::vector<std::string> keys;
    try {
      // The loop has no other exit than the exception TakeKey throws when the keys run out; the
      // keys collected so far are then returned.
      for (;;) keys.push_back(fake_.TakeKey());
    } catch (const platform::ScriptEnded&) {
    }
    return keys;
  }
};

TEST(CharAtTest, CodesAndOutside) {
  EXPECT_EQ(CharAt("A", 1), 65);
  EXPECT_EQ(CharAt("A", 2), -1);
  EXPECT_EQ(CharAt("A", 0), -1);
  EXPECT_EQ(CharAt("", 1), -1);
  // An extended key is two characters, a 0 and its code. Position 1 therefore gives a real 0,
  // which callers must tell apart from the -1 for a position outside the text.
  EXPECT_EQ(CharAt(Ext(68), 2), 68);
  EXPECT_EQ(CharAt(Ext(68), 1), 0);
  EXPECT_EQ(CharAt("\xDB", 1), 219);  // codes above 127 are not negative
}

TEST(MonthNameTest, NamesAndTheirLengths) {
  struct Case {
    int month;
    const char* name;
  };
  // The rows fit a month reduced to its low four bits: 17 becomes 1 (January), -4 becomes 12
  // (December), while 16 becomes 0 and gives X.
  const Case cases[] = {{1, "January"},   {2, "February"},  {3, "March"},    {4, "April"},     {5, "May"},
                        {6, "June"},      {7, "July"},      {8, "August"},   {9, "September"}, {10, "October"},
                        {11, "November"}, {12, "December"}, {13, "X"},       {16, "X"},        {0, "X"},
                        {17, "January"},  {-1, "X"},        {-4, "December"}};
  for (const Case& c : cases) {
    std::string text = "123456789AB";
    int len = -1;
    window::MonthName(text, len, c.month);
    std::string name = c.name;
    EXPECT_EQ(len, static_cast<int>(name.size())) << c.month;
    // MonthName overwrites only the front of the text and leaves the rest, so month 5 gives
    // "May456789AB" with length 3.
    EXPECT_EQ(text, name + std::string("123456789AB").substr(name.size())) << c.month;
  }
}

TEST_F(HelpersTest, StuffKeysReplacesWaitingKeysWithAtMostFifteen) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> keys;
  };
  // The s suffix keeps character 0 inside the texts; a plain literal would end there. In the last
  // case 15 extended keys use up 30 characters, and xyz is dropped.
  const Case cases[] = {
      {"a character 0 and the scan code make one extended key", "\0O"s, {Ext(79)}},
      {"mixed", "a*\0;Z"s, {"a", "*", Ext(59), "Z"}},
      {"a final 0 makes no key", "ab\0"s, {"a", "b"}},
      {"the first 15 keys of 20",
       "ABCDEFGHIJKLMNOPQRST",
       {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O"}},
      {"an extended key counts as one", "\0H\0H\0H\0H\0H\0H\0H\0H\0H\0H\0H\0H\0H\0H\0Hxyz"s,
       std::vector<std::string>(15, Ext(72))},
  };
  for (const Case& c : cases) {
    // This key must be gone after the next call, or it would head the drained list.
    window::StuffKeys("old");
    window::StuffKeys(c.text);
    EXPECT_EQ(Drain(), c.keys) << c.what;
  }
  // The stuffed keys come before the keyboard's; an empty text stuffs
  // nothing and keeps what waits.
  fake_.Keys("k");
  window::StuffKeys("s");
  window::StuffKeys("");
  EXPECT_EQ(Drain(), (std::vector<std::string>{"s", "k"}));
}

TEST_F(HelpersTest, RetraceDelayCountsDisplayLines) {
  window::RetraceDelay(0);
  EXPECT_EQ(fake_.ElapsedMs(), 0);
  window::RetraceDelay(-5);
  EXPECT_EQ(fake_.ElapsedMs(), 0);
  // The fake clock runs on from call to call. One count costs about 0.794 ms, so 3000 counts add
  // 2380.95 ms to the 7.94 already there.
  window::RetraceDelay(10);
  EXPECT_NEAR(fake_.ElapsedMs(), 7.94, 0.01);
  window::RetraceDelay(3000);  // a message's pause: about 2.4 s
  EXPECT_NEAR(fake_.ElapsedMs(), 7.94 + 2380.95, 0.05);
}

TEST(DayNumberTest, DaysFromJanuaryFirst1899) {
  struct Case {
    int month, day, year;
    long days;
  };
  // 3/1/1900 is 365 + 31 + 28 = 424, as 1900 has no leap day, while 2000 has one. Years 92 and 0
  // are read as 1992 and 1900, and 1800 gives 0, the same as the first day.
  const Case cases[] = {
      {1, 1, 1899, 0},       {1, 1, 1900, 365},   {12, 31, 1899, 364},  {7, 2, 1992, 34150}, {3, 1, 2000, 36949},
      {7, 2, 92, 34150},     {1, 1, 2000, 36889}, {2, 29, 2000, 36948}, {3, 1, 1900, 424},   {3, 1, 1904, 1885},
      {12, 31, 2099, 73413}, {1, 1, 1800, 0},     {1, 1, 0, 365},
  };
  for (const Case& c : cases) {
    long days = -1;
    window::DayNumber(c.month, c.day, c.year, days);
    EXPECT_EQ(days, c.days) << c.month << "/" << c.day << "/" << c.year;
  }
}

TEST(TimeTextTest, SecondsAndTextBothWays) {
  struct Case {
    long seconds;
    const char* text;
  };
  const Case cases[] = {
      {3725, "01:02:05"}, {0, "00:00:00"}, {86399, "23:59:59"}, {359999, "99:59:59"}, {60, "00:01:00"}};
  for (const Case& c : cases) {
    EXPECT_EQ(window::SecsToHMS(c.seconds), c.text);
    EXPECT_EQ(window::HMSToSecs(c.text), c.seconds) << c.text;
  }
  EXPECT_EQ(window::HMSToSecs("12-34.56"), 12 * 3600 + 34 * 60 + 56);  // the separators are not looked at
}

TEST(MakeAttrTest, ListedValues) {
  struct Case {
    int fg, bg, attr;
  };
  // The low four bits of fg stay, its bit 16 becomes 0x80, and three bits of bg move up by four.
  // 20 on 7 is 0x80 + 0x70 + 4 = 0xF4; for 47 on 17 the surplus bits drop out, leaving 0x1F.
  const Case cases[] = {{15, 1, 0x1F}, {20, 7, 0xF4}, {7, 0, 0x07},  {31, 0, 0x8F},
                        {16, 0, 0x80}, {14, 4, 0x4E}, {47, 17, 0x1F}};
  for (const Case& c : cases) {
    int attr = -1;
    window::MakeAttr(c.fg, c.bg, attr);
    EXPECT_EQ(attr, c.attr) << c.fg << " on " << c.bg;
  }
}

TEST_F(HelpersTest, DetectVideoFollowsTheDisplay) {
  struct Case {
    bool colours;
    int adapter, monitor;
  };
  const Case cases[] = {{true, 6, 0}, {false, 1, 1}};
  for (const Case& c : cases) {
    fake_.SetColorDisplay(c.colours);
    int adapter = -1, monitor = -1;
    window::DetectVideo(adapter, monitor);
    EXPECT_EQ(adapter, c.adapter);
    EXPECT_EQ(monitor, c.monitor) << c.colours;
  }
}

TEST(VideoWriteTest, CellsAtRowAndColumnOfAnImage) {
  std::vector<uint16_t> image(2 * 80 + 10, 0x0720);
  // Row and column count from 1, so the first cell is (2 - 1) * 80 + (3 - 1) = 82. The attribute
  // is the high byte and the character the low one.
  window::VideoWrite(image.data(), 0, "AB", 2, 3, 0x1F);
  EXPECT_EQ(image[82], 0x1F41);
  EXPECT_EQ(image[83], 0x1F42);
  EXPECT_EQ(image[84], 0x0720);
  window::VideoWrite(image.data(), 160, "\xDB", 1, 1, 0x8E);  // offset in bytes: one row further
  EXPECT_EQ(image[80], 0x8EDB);
  std::vector<uint16_t> before = image;
  window::VideoWrite(image.data(), 0, "", 1, 1, 0x70);
  EXPECT_EQ(image, before);
}

TEST_F(HelpersTest, VideoWriteIntoVideoMemoryAndTimeTexts) {
  window::VideoWrite(" Current Time:  ", 25, 27, 0x0E);
  EXPECT_EQ(fake_.RowText(25).substr(26, 16), " Current Time:  ");
  EXPECT_EQ(fake_.AttrAt(25, 27), 0x0E);
  window::VideoWrite("xyz", 50, 79, 0x07);  // stops at the end of video memory
  EXPECT_EQ(fake_.CharAt(50, 80), 'y');

  fake_.SetNow({1992, 7, 2, 9, 5, 7});
  EXPECT_EQ(window::TimeText(), "09:05:07");
  EXPECT_EQ(window::DateText(), "07-02-1992");
}

}  // namespace
