#include "modem/dial_plan.h"

#include "app/directory.h"

namespace modem {

namespace {

std::string NumberField(const std::string& entry) {
  std::string field = entry.size() >= app::kNumberFirst ? entry.substr(app::kNumberFirst - 1, app::kNumberLength) : "";
  field.resize(app::kNumberLength, ' ');
  return field;
}

// The field from its first non-blank character on, looking at the first 17
// only (the part the list shows); the trailing blanks stay, as they went
// to the modem from the DOS program, which ignores them in a dial string.
std::string FromFirstDigit(const std::string& field) {
  size_t first = field.find_first_not_of(' ');
  if (first == std::string::npos || first >= app::kNumberShown) first = app::kNumberShown;
  return field.substr(first);
}

std::string LeftTrimmed(const std::string& text) {
  size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first);
}

}  // namespace

DialPlan PlanDial(int dialMode, const std::string& entry, const std::string& typed, const std::string& dialPrefix,
                  int dialMethod) {
  DialPlan plan;
  std::string field = NumberField(entry);
  plan.keypad = dialMode == kDialTyped || dialMode == kDialTypedWithPrefix;
  plan.noPrefix = dialMode != kDialTypedWithPrefix && (field[0] == 'X' || field[0] == 'x');
  bool withPrefix = !dialPrefix.empty() && !plan.noPrefix;
  if (dialMode == kDialTyped) {
    plan.number = typed;
    plan.atLine = typed;
  } else if (withPrefix) {
    plan.number = dialMode == kDialTypedWithPrefix ? typed : FromFirstDigit(field);
    plan.atLine = dialPrefix;
    plan.nextLine = plan.number;
  } else {
    if (dialMode == kDialTypedWithPrefix)
      plan.number = typed;
    else
      plan.number = plan.noPrefix ? field.substr(1) : field;
    plan.atLine = LeftTrimmed(plan.number);
  }
  // The prefix carries its own dial command (ATDT9 for an outside line), so
  // the dial method is used only without it.
  std::string word = dialMethod == 1 ? "ATDT" : "ATDP";
  if (dialMode == kDialTyped || plan.noPrefix || dialPrefix.empty())
    plan.command = word + plan.number;
  else
    plan.command = dialPrefix + plan.number;
  plan.logNumber = plan.keypad ? typed : plan.number;
  return plan;
}

}  // namespace modem
