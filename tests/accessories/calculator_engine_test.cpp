// The calculator's number texts: how results are written and how texts are
// read back.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "accessories/calculator_engine.h"

namespace {

using accessories::TextOfNumber;
using accessories::ValueOfText;

TEST(CalculatorNumberText, WritesFifteenDigitsFixedOrWithDExponent) {
  struct {
    double value;
    const char* text;
  } cases[] = {
      {1.0 / 3, ".333333333333333"},
      {2.0 / 3, ".666666666666667"},
      {-1.0 / 3, "-.333333333333333"},
      {std::sqrt(2.0), "1.4142135623731"},  // the rounded 15th digit is a 0 and drops
      {std::sqrt(8.0), "2.82842712474619"},
      {0.25, ".25"},
      {-0.5, "-.5"},
      {0.1 + 0.2, ".3"},
      {0, "0"},
      {-0.0, "0"},
      {42, "42"},
      {-42, "-42"},
      {123.456, "123.456"},
      {355687428096000, "355687428096000"},
      {999999999999999, "999999999999999"},
      // 16 digits before the point, or rounding up into the 16th.
      {1e15, "1D+15"},
      {999999999999999.9, "1D+15"},
      {123456789012345678.0, "1.23456789012346D+17"},
      {1e17, "1D+17"},
      {-1e17, "-1D+17"},
      {9999998990000001.0, "9.99999899D+15"},
      // An exact tie in the 16th digit rounds up, not to even.
      {1234567890123445.0, "1.23456789012345D+15"},
      {100000000000000.5, "100000000000001"},
      // The last digit at most 15 places behind the point.
      {1e-15, ".000000000000001"},
      {1.5e-15, "1.5D-15"},
      {1e-16, "1D-16"},
      {0.000012345, ".000012345"},
      {1.23456789012345e-5, "1.23456789012345D-05"},
      {1e100, "1D+100"},
      {-1.5e-100, "-1.5D-100"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextOfNumber(c.value), c.text) << c.value;
}

TEST(CalculatorNumberText, NeverWritesNanOrInf) {
  EXPECT_EQ(TextOfNumber(std::numeric_limits<double>::infinity()), accessories::kInvalidAnswer);
  EXPECT_EQ(TextOfNumber(std::nan("")), accessories::kInvalidAnswer);
}

TEST(CalculatorNumberText, ReadsTextsAsValues) {
  struct {
    const char* text;
    double value;
  } cases[] = {
      {"0", 0},
      {" 42", 42},
      {"-.5", -0.5},
      {".25", 0.25},
      {"1.5D+3", 1500},
      {"1D-16", 1e-16},
      {"2E2", 200},
      {"123456789.", 123456789},
      {"", 0},
      {".", 0},
      {"-", 0},
      {"12.5.3", 12.5},
      {"SORRY, INVALID ANSWER!", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ValueOfText(c.text), c.value) << c.text;
}

TEST(CalculatorNumberText, ResultsReadBackToTheSameText) {
  for (double v : {1.0 / 3, std::sqrt(2.0), 123456789012345678.0, 1e-16, -2.5e-7, 9999998990000001.0}) {
    std::string text = TextOfNumber(v);
    EXPECT_EQ(TextOfNumber(ValueOfText(text)), text) << v;
  }
}

}  // namespace
