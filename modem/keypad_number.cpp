#include "modem/keypad_number.h"

#include <string_view>

namespace modem {

char DialDigit(char key) {
  // Q goes with P, R and S, as on the dials of the time; Z has no digit.
  static constexpr std::string_view kDigits = "2223334445556667777888999";
  static_assert(kDigits.size() == 'Y' - 'A' + 1);
  if (key >= 'A' && key <= 'Y') return kDigits[key - 'A'];
  return key;
}

bool TypeKey(TypedNumber& number, const std::string& key) {
  if (key.size() != 1) return false;  // extended keys fail the check
  char c = key[0];
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  c = DialDigit(c);
  bool passes = (c >= '0' && c <= '9') || c == '*' || c == '#' || c == ',';
  if (!passes) return false;
  ++number.counter;
  if (number.counter >= kTypedNumberMax + 1) return false;
  number.text += c;
  return true;
}

bool EraseLast(TypedNumber& number) {
  if (number.text.empty()) return false;
  number.text.pop_back();
  number.counter = static_cast<int>(number.text.size());
  return true;
}

void ClearNumber(TypedNumber& number) {
  number.text.clear();
  number.counter = 0;
}

}  // namespace modem
