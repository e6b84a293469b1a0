#include "core/number_text.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace core {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

size_t SkipDigits(std::string_view text, size_t at) {
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at;
}
}  // namespace

double LeadingNumber(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  size_t int_start = at;
  at = SkipDigits(text, at);
  size_t int_end = at;
  size_t frac_digits = 0;
  if (at < text.size() && text[at] == '.') {
    size_t end = SkipDigits(text, at + 1);
    frac_digits = end - at - 1;
    at = end;
  }
  if (int_end - int_start + frac_digits == 0) return 0;
  std::string number(text.substr(int_start, at - int_start));
  // BASIC takes D as well as E for the exponent; it counts only with digits.
  long exponent = 0;
  if (at < text.size() && (text[at] == 'E' || text[at] == 'e' || text[at] == 'D' || text[at] == 'd')) {
    size_t sign = at + 1;
    size_t digits = sign < text.size() && (text[sign] == '+' || text[sign] == '-') ? sign + 1 : sign;
    size_t end = SkipDigits(text, digits);
    if (end > digits) {
      number += 'e';
      number.append(text.substr(sign, end - sign));
      for (size_t i = digits; i < end && exponent < 100000; ++i) exponent = exponent * 10 + (text[i] - '0');
      if (text[sign] == '-') exponent = -exponent;
    }
  }
  // Parsed without locale, so a decimal comma locale changes nothing.
  double value = 0;
  auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    // Too large or too small for a double: which one depends on the
    // magnitude, the significant integer digits plus the exponent.
    size_t first = int_start;
    while (first < int_end && text[first] == '0') ++first;
    long magnitude = static_cast<long>(int_end - first) + exponent;
    value = magnitude > 0 ? HUGE_VAL : 0.0;
  }
  return negative ? -value : value;
}

bool StartsWithNumber(std::string_view text) {
  size_t at = text.find_first_not_of(' ');
  if (at == std::string_view::npos) return false;
  if (text[at] == '+' || text[at] == '-') ++at;
  if (at < text.size() && text[at] == '.') ++at;
  return at < text.size() && IsDigit(text[at]);
}

bool RoundInRange(double value, long low, long high, long& result) {
  double rounded = std::nearbyint(value);  // the default rounding: halves to even
  if (!(rounded >= static_cast<double>(low) && rounded <= static_cast<double>(high))) return false;
  result = static_cast<long>(rounded);
  return true;
}

}  // namespace core
