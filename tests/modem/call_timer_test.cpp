/*
 * Checks the text and colours that modem::CallTimer puts into screen row 25, on a colour and on a
 * mono display.
 */
#include "modem/modem_state.h"

#include <gtest/gtest.h>

#include "core/state.h"
#include "modem/modem.h"
#include "tests/support/fake_screen.h"
#include "window/date_time.h"
#include "window/keys.h"

namespace {

class CallTimerTest : public testing_support::FakeScreenTest {
 protected:
  // The flag is global, so it goes back to 0 for whatever test runs next.
  ~CallTimerTest() override { core::State.MonoDisplay = 0; }
};

TEST_F(CallTimerTest, TimeOfDayInRowTwentyFiveColouredOnlyOnAColourDisplay) {
  struct Case {
    int mono, label_attr, time_attr;
  };
  for (const Case& c : {Case{0, 0x0E, 0x0F}, Case{1, 0x07, 0x07}}) {
    core::State.MonoDisplay = c.mono;
    // With '=' in 0x1E everywhere beforehand, the checks on column 52 and row 24 show that the
    // drawing stops where it should.
    fake_.Video().fill(platform::Cell{'=', 0x1E});
    modem::CallTimer();
    std::string text;
    for (int col = 26; col <= 52; ++col) text += static_cast<char>(fake_.CharAt(25, col));
    EXPECT_EQ(text, "= Current Time:  " + window::TimeText() + " =");
    EXPECT_EQ(fake_.AttrAt(25, 27), c.label_attr);
    EXPECT_EQ(fake_.AttrAt(25, 42), c.label_attr);
    EXPECT_EQ(fake_.AttrAt(25, 43), c.time_attr);
    EXPECT_EQ(fake_.AttrAt(25, 51), c.time_attr);
    EXPECT_EQ(fake_.AttrAt(25, 52), 0x1E);
    EXPECT_EQ(fake_.AttrAt(24, 27), 0x1E);
  }
}

}  // namespace
