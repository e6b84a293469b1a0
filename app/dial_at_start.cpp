#include "app/dial_at_start.h"

#include <vector>

#include "app/main_screen.h"
#include "core/directory.h"
#include "core/number_match.h"
#include "core/state.h"
#include "modem/dial_command.h"
#include "modem/modem.h"

namespace app {

namespace {

struct GivenNumber {
  modem::PhoneNumber phone;
  // A leading X, the directory's mark of a number dialled without the
  // prefix: an entry's number handed back from rlore --query keeps it.
  bool noPrefix = false;
};

GivenNumber ReadGiven(const std::string& given) {
  size_t first = given.find_first_not_of(' ');
  bool x = first != std::string::npos && (given[first] == 'X' || given[first] == 'x');
  return {modem::ReadGivenNumber(x ? given.substr(first + 1) : given), x};
}

}  // namespace

std::string GivenNumberError(const std::string& given) {
  const GivenNumber read = ReadGiven(given);
  const std::string number = modem::DialString(read.phone);
  // Letters alone are a name or a mistake rather than a number to dial
  // ("1-800-FLOWERS" has its digits).
  if (number.empty() || given.find_first_of("0123456789") == std::string::npos)
    return "--dial: '" + given + "' is no telephone number";
  if (number.size() + (read.noPrefix ? 1 : 0) > core::kNumberLength)
    return "--dial: '" + given + "' makes a number longer than the " + std::to_string(core::kNumberLength) +
           " characters of a directory entry";
  return "";
}

void DialGivenNumber(const std::string& given) {
  const GivenNumber read = ReadGiven(given);
  const std::string number = modem::DialString(read.phone);
  const std::vector<int> entries =
      core::MatchingEntries(core::State.Directory, core::State.EntryCount, read.phone.number);
  // A manual dial, with the prefix unless the X says otherwise.
  if (entries.empty())
    modem::Dialer(read.noPrefix ? modem::DialMode::kTyped : modem::DialMode::kTypedWithPrefix, "", number);
  // Dialled as the entry's own number would be (the prefix, the X and "+"
  // rules), under its name, and highlighted for the main screen after it.
  core::State.CurrentEntry = entries.front();
  ShowPage();
  modem::Dialer(modem::DialMode::kEntry, core::State.Directory[entries.front()].name,
                (read.noPrefix ? "X" : "") + number);
}

}  // namespace app
