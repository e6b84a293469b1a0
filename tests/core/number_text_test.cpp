/*
 * Takes text to a whole number in two steps: what LeadingNumber returns goes straight into
 * RoundInRange, which gets the lowest and highest value allowed and stores through its last
 * argument. The tables cover where a number stops being read, how halves round, and what happens
 * at and past the ends of a 16-bit range.
 */
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NumberCase {
  std::string text;
  long expected;
};

TEST(NumberText, LongestDecimalPrefixRoundedHalfToEven) {
  const NumberCase cases[] = {
      {"14", 14},    {"  14  ", 14}, {"7.5", 8},         {"6.5", 6}, {"-2.5", -2}, {"2.5000001", 3}, {"abc", 0},
      {"", 0},       {"-", 0},       {".", 0},           {".5", 0},  {".51", 1},   {"+4", 4},        {"12abc", 12},
      {"1e3", 1000}, {"1D2", 100},   {"2E-1", 0},        {"1e", 1},  {"1e+", 1},   {"3.", 3},        {"1,5", 1},
      {"0012", 12},  {"1 2", 1},     {"9600\x1A", 9600}, {"-0", 0},
  };
  for (const auto& c : cases) {
    // No case expects -99, so a call that returned true without storing would fail the comparison.
    long value = -99;
    ASSERT_TRUE(core::RoundInRange(core::LeadingNumber(c.text), -100000, 100000, value)) << c.text;
    EXPECT_EQ(value, c.expected) << '"' << c.text << '"';
  }
}

TEST(NumberText, ValuesBeyondTheRangeAreRefused) {
  const std::string too_big[] = {"32768", "-32769", "32767.5", "1e400", std::string(400, '9'), "-1e999"};
  for (const auto& text : too_big) {
    long value = 7;
    EXPECT_FALSE(core::RoundInRange(core::LeadingNumber(text), -32768, 32767, value)) << text.substr(0, 20);
    // A refusal leaves the caller's variable as it was.
    EXPECT_EQ(value, 7);
  }
  // Tiny magnitudes are zero, not errors.
  const std::string tiny[] = {"1e-400", "0." + std::string(500, '0') + "1", "0" + std::string(400, '0')};
  for (const auto& text : tiny) {
    long value = 7;
    EXPECT_TRUE(core::RoundInRange(core::LeadingNumber(text), -32768, 32767, value)) << text.substr(0, 20);
    EXPECT_EQ(value, 0);
  }
  long edge = 0;
  EXPECT_TRUE(core::RoundInRange(core::LeadingNumber("-32768"), -32768, 32767, edge));
  EXPECT_EQ(edge, -32768);
  // The half goes to the even neighbour 32766, which fits; 32767.5 above would go to 32768 and is
  // refused.
  EXPECT_TRUE(core::RoundInRange(core::LeadingNumber("32766.5"), -32768, 32767, edge));
  EXPECT_EQ(edge, 32766);
}

}  // namespace
