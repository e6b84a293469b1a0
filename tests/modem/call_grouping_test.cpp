// Which RINGs and reports make one call: timelines of what a modem says,
// and the calls told for them, when and with what.
#include "modem/call_grouping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using modem::CallerIdReport;
using modem::IncomingCall;

// One thing on the timeline: 'R' a RING, 'C' a report of this number,
// 'T' time passing, at this second.
struct Step {
  char what;
  double at;
  std::string number = "";
};

// What was told after each step, as text: "number" for a reported call,
// "-" for a call without a number, "-over" for one that rang once.
struct Case {
  const char* what;
  std::vector<Step> steps;
  std::vector<std::string> told;
};

std::string Told(const IncomingCall& call) {
  if (call.reported) return call.report.number;
  return call.over ? "-over" : "-";
}

std::vector<std::string> Replay(const std::vector<Step>& steps, modem::CallGrouping& grouping) {
  std::vector<std::string> told;
  for (const Step& step : steps) {
    if (step.what == 'R') grouping.Ring(step.at);
    if (step.what == 'C') grouping.Report({.number = step.number}, step.at);
    if (step.what == 'T') grouping.Tick(step.at);
    std::string now;
    IncomingCall call;
    while (grouping.Next(call)) now += (now.empty() ? "" : " ") + Told(call);
    told.push_back(now);
  }
  return told;
}

TEST(CallGrouping, Timelines) {
  const Case cases[] = {
      {"report between the first and second ring",
       {{'R', 0}, {'C', 0.8, "5551234"}, {'R', 6}, {'R', 12}},
       {"", "5551234", "", ""}},
      {"no report: told at the second ring", {{'R', 0}, {'R', 6}, {'R', 12}, {'T', 30}}, {"", "-", "", ""}},
      {"one ring and nothing more: over, told when the gap has passed",
       {{'R', 0}, {'T', 7.9}, {'T', 8}},
       {"", "", "-over"}},
      {"a report before any ring; rings after it belong to it",
       {{'C', 0, "5551234"}, {'R', 2}, {'R', 8}},
       {"5551234", "", ""}},
      {"two reports seconds apart are two calls",
       {{'R', 0}, {'C', 1, "5551111"}, {'R', 5}, {'C', 7, "5552222"}, {'R', 9}},
       {"", "5551111", "", "5552222", ""}},
      {"a ring 8 s after the last starts a new call",
       {{'R', 0}, {'C', 1, "5551111"}, {'R', 6}, {'R', 14}, {'R', 19}},
       {"", "5551111", "", "", "-"}},
      {"a lone ring then a new call: the lone one is over first", {{'R', 0}, {'R', 20}, {'R', 25}}, {"", "-over", "-"}},
      {"a report after the second ring is a call of its own",
       {{'R', 0}, {'R', 6}, {'C', 7, "5551234"}},
       {"", "-", "5551234"}},
  };
  for (const Case& c : cases) {
    modem::CallGrouping grouping;
    EXPECT_EQ(Replay(c.steps, grouping), c.told) << c.what;
  }
}

// The window of a call stays while it rings: up to 8 s after its last RING
// (or its report, when no RING came).
TEST(CallGrouping, RingingUntilTheGapAfterTheLastRing) {
  modem::CallGrouping grouping;
  EXPECT_FALSE(grouping.Ringing(0));
  EXPECT_LT(grouping.NextTick(), 0);
  grouping.Ring(10);
  EXPECT_FALSE(grouping.Ringing(10)) << "nothing is told before the number or the second ring";
  EXPECT_EQ(grouping.NextTick(), 18);
  grouping.Report({.number = "5551234"}, 11);
  EXPECT_TRUE(grouping.Ringing(17.9));
  EXPECT_FALSE(grouping.Ringing(18));
  grouping.Ring(16);
  EXPECT_TRUE(grouping.Ringing(23.9));
  EXPECT_EQ(grouping.NextTick(), 24);
  grouping.Tick(24);
  EXPECT_FALSE(grouping.Ringing(24));
  EXPECT_LT(grouping.NextTick(), 0);

  modem::CallGrouping early;
  early.Report({.number = "5551234"}, 3);
  EXPECT_TRUE(early.Ringing(10.9));
  EXPECT_FALSE(early.Ringing(11));
}

}  // namespace
