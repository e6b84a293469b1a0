#include "modem/dial_plan.h"

#include "core/directory.h"

namespace modem {

namespace {

std::string NumberField(const std::string& number) {
  std::string field = number.substr(0, core::kNumberLength);
  field.resize(core::kNumberLength, ' ');
  return field;
}

// The field from its first non-blank character on, looking at the first 17
// only (the part the list shows); the trailing blanks stay, as they went
// to the modem from the DOS program, which ignores them in a dial string.
std::string FromFirstDigit(const std::string& field) {
  size_t first = field.find_first_not_of(' ');
  if (first == std::string::npos || first >= core::kNumberShown) first = core::kNumberShown;
  return field.substr(first);
}

std::string LeftTrimmed(const std::string& text) {
  size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first);
}

}  // namespace

DialPlan PlanDial(DialMode mode, const std::string& number, const std::string& dialPrefix, int dialMethod,
                  bool toPhone) {
  DialPlan plan;
  plan.keypad = mode != DialMode::kEntry;
  const std::string& typed = number;
  std::string field = plan.keypad ? std::string(core::kNumberLength, ' ') : NumberField(number);
  const bool xNumber = !plan.keypad && (field[0] == 'X' || field[0] == 'x');
  // The keypad cannot type "+"; a number handed to the program can.
  const bool plusNumber =
      toPhone && mode != DialMode::kTyped && LeftTrimmed(plan.keypad ? typed : field).starts_with('+');
  plan.noPrefix = xNumber || plusNumber;
  bool withPrefix = !dialPrefix.empty() && !plan.noPrefix;
  if (mode == DialMode::kTyped) {
    plan.number = typed;
    plan.atLine = typed;
  } else if (withPrefix) {
    plan.number = mode == DialMode::kTypedWithPrefix ? typed : FromFirstDigit(field);
    plan.atLine = dialPrefix;
    plan.nextLine = plan.number;
  } else {
    if (mode == DialMode::kTypedWithPrefix)
      plan.number = typed;
    else
      plan.number = xNumber ? field.substr(1) : field;
    plan.atLine = LeftTrimmed(plan.number);
  }
  // The prefix carries its own dial command (ATDT9 for an outside line), so
  // the dial method is used only without it.
  std::string word = dialMethod == 1 ? "ATDT" : "ATDP";
  if (mode == DialMode::kTyped || plan.noPrefix || dialPrefix.empty())
    plan.command = word + plan.number;
  else
    plan.command = dialPrefix + plan.number;
  plan.logNumber = plan.keypad ? typed : plan.number;
  return plan;
}

}  // namespace modem
