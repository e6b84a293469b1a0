// The fake platform's scripted keys and pauses on its virtual clock, as
// the keystroke soak drives it for days of virtual time.
#include "platform/fake/fake_platform.h"

#include <gtest/gtest.h>

namespace {

using platform::EventKind;

// Far into a run, the clock's figure in milliseconds is so large that what
// is left of a pause after a second's wake-up may be below its resolution;
// the pause must still end and the next key come.
TEST(FakePlatformScript, APauseEndsHoweverLongTheRunHasBeen) {
  platform::FakePlatform fake;
  fake.Pause(40 * 3600).Pause(1e-11).Keys("x");
  platform::Event event;
  do event = fake.WaitEvent({EventKind::kKey, EventKind::kSecond}, platform::kNoDeadline);
  while (event.kind == EventKind::kSecond);
  EXPECT_EQ(event.key, "x");
}

}  // namespace
