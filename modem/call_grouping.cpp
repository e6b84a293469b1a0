#include "modem/call_grouping.h"

#include <utility>

namespace modem {

void CallGrouping::Ring(double now) {
  Tick(now);
  if (phase_ == Phase::kIdle) {
    phase_ = Phase::kFirstRing;
  } else if (phase_ == Phase::kFirstRing) {
    // The second RING with no report between: no number will come.
    phase_ = Phase::kTold;
    Tell({});
  }
  last_ring_ = now;
}

void CallGrouping::Report(const CallerIdReport& report, double now) {
  Tick(now);
  // The report of the call whose first RING came is that call's; any
  // other report is a new call, ringing from now.
  if (phase_ != Phase::kFirstRing) last_ring_ = now;
  phase_ = Phase::kTold;
  Tell({.reported = true, .report = report});
}

void CallGrouping::Tick(double now) {
  if (phase_ == Phase::kIdle || now - last_ring_ < kRingGap) return;
  if (phase_ == Phase::kFirstRing) Tell({.reported = false, .report = {}, .over = true});
  phase_ = Phase::kIdle;
}

bool CallGrouping::Next(IncomingCall& call) {
  if (calls_.empty()) return false;
  call = std::move(calls_.front());
  calls_.pop_front();
  return true;
}

bool CallGrouping::Ringing(double now) const { return phase_ == Phase::kTold && now - last_ring_ < kRingGap; }

double CallGrouping::NextTick() const { return phase_ == Phase::kIdle ? -1 : last_ring_ + kRingGap; }

void CallGrouping::Tell(IncomingCall call) { calls_.push_back(std::move(call)); }

}  // namespace modem
