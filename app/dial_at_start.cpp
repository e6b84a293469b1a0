#include "app/dial_at_start.h"

#include <vector>

#include "app/main_screen.h"
#include "core/directory.h"
#include "core/number_match.h"
#include "core/state.h"
#include "modem/dial_command.h"
#include "modem/modem.h"

namespace app {

std::string GivenNumberError(const std::string& given) {
  const std::string number = modem::DialString(modem::ReadGivenNumber(given));
  // Letters alone are a name or a mistake rather than a number to dial
  // ("1-800-FLOWERS" has its digits).
  if (number.empty() || given.find_first_of("0123456789") == std::string::npos)
    return "--dial: '" + given + "' is no telephone number";
  if (number.size() > core::kNumberLength)
    return "--dial: '" + given + "' makes a number longer than the " + std::to_string(core::kNumberLength) +
           " characters of a directory entry";
  return "";
}

void DialGivenNumber(const std::string& given) {
  const modem::PhoneNumber phone = modem::ReadGivenNumber(given);
  const std::string number = modem::DialString(phone);
  const std::vector<int> entries = core::MatchingEntries(core::State.Directory, core::State.EntryCount, phone.number);
  if (entries.empty()) modem::Dialer(modem::DialMode::kTypedWithPrefix, "", number);
  // Dialled as the entry's own number would be (the prefix, the "+" rule),
  // under its name, and highlighted for the main screen that follows.
  core::State.CurrentEntry = entries.front();
  ShowPage();
  const core::DirectoryEntry& entry = core::State.Directory[entries.front()];
  modem::Dialer(modem::DialMode::kEntry, entry.substr(core::kNameFirst - 1, core::kNameLength), number);
}

}  // namespace app
