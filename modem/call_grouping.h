// Which RINGs and reports make one incoming call. A modem says RING every
// few seconds while a call rings, and most send the caller-ID report
// between the first and the second RING. A report is always a call of its
// own (two calls may come seconds apart); a RING less than kRingGap seconds after
// the call's last RING belongs to that call; a RING later than that starts
// a new one, which has no number unless a report follows before its second
// RING. Times are seconds on any clock that does not jump; the grouping
// holds no clock of its own.
#pragma once

#include <deque>

#include "modem/caller_id_parser.h"

namespace modem {

inline constexpr double kRingGap = 8;

// A call to tell the user of.
struct IncomingCall {
  bool reported = false;  // a caller-ID report came; else no number is known
  CallerIdReport report{};
  // It stopped ringing before it could be told: one RING, then nothing
  // for kRingGap seconds. It is logged, no window is shown for it.
  bool over = false;
  bool operator==(const IncomingCall&) const = default;
};

class CallGrouping {
 public:
  void Ring(double now);
  void Report(const CallerIdReport& report, double now);
  // Time passed: a lone RING's call is over once kRingGap passed.
  void Tick(double now);
  bool Next(IncomingCall& call);
  // The call told last still rings: its last RING (or its report, when no
  // RING came) is less than kRingGap seconds ago.
  bool Ringing(double now) const;
  // When Tick has something to do next: the end of the ringing of the
  // current call; a negative value when no call is current.
  double NextTick() const;

 private:
  enum class Phase { kIdle, kFirstRing, kTold };
  void Tell(IncomingCall call);

  Phase phase_ = Phase::kIdle;
  double last_ring_ = 0;
  std::deque<IncomingCall> calls_;
};

}  // namespace modem
