// What a dial sends and shows, decided from the dial mode, the entry or
// the keypad's number, and the dial settings; no screen or port is touched.
#pragma once

#include <string>

#include "modem/modem.h"

namespace modem {

struct DialPlan {
  bool keypad = false;    // the keypad's number
  bool noPrefix = false;  // the entry's number starts with X or x (or "+" for a phone)
  std::string number;     // the number to dial
  std::string atLine;     // the "Ready to Dial" window's row 7, after "At: "
  std::string nextLine;   // its row 8: the number under the prefix, or empty
  std::string command;    // the dial command, without its CR LF
  std::string logNumber;  // the number the call log gets
};

// number: the entry's 30-character number field, or the keypad's number.
// toPhone: the dial command dials, not a modem; a phone dials numbers that
// begin with "+" itself, so those go without the prefix (and keep the "+").
DialPlan PlanDial(DialMode mode, const std::string& number, const std::string& dialPrefix, int dialMethod,
                  bool toPhone = false);

}  // namespace modem
