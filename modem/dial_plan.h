// What a dial sends and shows, decided from the dial mode, the entry or
// the keypad's number, and the dial settings; no screen or port is touched.
#pragma once

#include <string>

namespace modem {

// Dial modes: the current directory entry, the keypad's number with Enter
// ("- Dial", never the prefix) and with Tab ("- Dial With Prefix").
inline constexpr int kDialEntry = 0, kDialTyped = 1, kDialTypedWithPrefix = 2;

struct DialPlan {
  bool keypad = false;    // dial modes 1 and 2
  bool noPrefix = false;  // the entry's number starts with X or x
  std::string number;     // the number to dial
  std::string atLine;     // the "Ready to Dial" window's row 7, after "At: "
  std::string nextLine;   // its row 8: the number under the prefix, or empty
  std::string command;    // the dial command, without its CR LF
  std::string logNumber;  // the number the call log gets
};

// entry: the 90-character record of the current entry (its number field is
// characters 22 to 51); typed: the keypad's number.
DialPlan PlanDial(int dialMode, const std::string& entry, const std::string& typed, const std::string& dialPrefix,
                  int dialMethod);

}  // namespace modem
