/*
 * Turns a call's report into the number text, name and directory match to show, looking up the
 * directory only when a number came.
 */
#include "modem/caller.h"

#include <vector>

#include "core/entry.h"
#include "core/number_match.h"

namespace modem {

Caller IdentifyCaller(const IncomingCall& call, const core::DirectorySlots& slots, int count) {
  Caller caller;
  const CallerIdReport& report = call.report;
  caller.modemName = report.name;
  // Tested before the empty number, which a withheld one also has.
  if (report.absence == NumberAbsence::kPrivate) {
    caller.number = kPrivateNumber;
  } else if (report.number.empty()) {
    caller.number = kNumberUnavailable;
  } else {
    caller.number = report.number;
    std::vector<int> found = core::MatchingEntries(slots, count, report.number);
    if (!found.empty()) {
      caller.entry = found.front();
      // Three matches give 2 here.
      caller.moreEntries = static_cast<int>(found.size()) - 1;
      caller.entryName = core::Unpadded(slots[caller.entry].name);
    }
  }
  return caller;
}

}  // namespace modem
