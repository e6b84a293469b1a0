// The manual keypad's number on its own: which keys it takes, letters
// turned into the digits of a telephone dial, and the counter that keeps
// it to 29 characters.
#pragma once

#include <string>

namespace modem {

inline constexpr int kTypedNumberMax = 29;

struct TypedNumber {
  std::string text;  // 0-9, *, # and the comma (the modem's pause)
  // The length after Backspace or Del, and one more for every key that
  // passed the character check; a key that brings it to 30 is refused.
  int counter = 0;
};

// A letter as the telephone dial has it (A, B, C give 2 ... W, X, Y give
// 9); Z and every other character stay as they are.
char DialDigit(char key);

// A key text typed on the keypad, upper-cased and dialled as above.
// True when it was added to the number.
bool TypeKey(TypedNumber& number, const std::string& key);
// Backspace: the last character goes; false when the number was empty.
bool EraseLast(TypedNumber& number);
// Del: a new, empty number.
void ClearNumber(TypedNumber& number);

}  // namespace modem
