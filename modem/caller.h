// Who an incoming call is from, as the "Incoming Call" window, INCALLS.LOG
// and RINGLORE_ONCALL give it: the number as the modem sent it (or why it
// sent none), the name the modem sent, and the directory entries whose
// number matches (core/number_match.h).
#pragma once

#include <string>

#include "core/directory.h"
#include "modem/call_grouping.h"

namespace modem {

inline constexpr char kPrivateNumber[] = "Private Number";
inline constexpr char kNumberUnavailable[] = "Number Unavailable";

struct Caller {
  // The number as sent, or kPrivateNumber, or kNumberUnavailable (also for
  // a call that came with no caller ID at all).
  std::string number{};
  std::string modemName{};
  int entry = 0;            // the first matching entry, 0 when none matches
  int moreEntries = 0;      // how many more match
  std::string entryName{};  // the first match's name without its trailing blanks
  // The name a log line and the call command get: the directory's, else
  // the modem's.
  const std::string& Name() const { return entryName.empty() ? modemName : entryName; }
  bool operator==(const Caller&) const = default;
};

Caller IdentifyCaller(const IncomingCall& call, const core::DirectorySlots& slots, int count);

}  // namespace modem
