// The serial line's one owner: its three states and the port's opens and
// closes from each, a listener kept across conversations, and a failed open.
#include "modem/serial_line.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/settings.h"
#include "core/state.h"
#include "modem/modem_state.h"
#include "tests/support/fake_screen.h"

namespace {

using modem::LineState;
using platform::SerialError;

class SerialLine : public testing_support::FakeScreenTest {
 protected:
  // Neither value is checked until a port is opened; the failed-open test then reads 3 and 1200
  // back from the fake port, which shows that BeginTalk takes them from the settings.
  SerialLine() {
    core::State.Settings.comPort = 3;
    core::State.Settings.modemSpeed = 1200;
  }
};

TEST_F(SerialLine, StatesAndThePortsOpensAndCloses) {
  // One call and what must hold right after it. The opens and closes are running totals since the
  // case began, not changes made by this step.
  struct Step {
    std::function<void()> call;
    LineState state;
    int opens, closes;
    // On a closed line this is just the last value the fake port held: one case ends closed with
    // false after a drop, another closed with true.
    bool dtr;
  };
  // The wrappers turn calls that return an error into the void() a Step holds, and check on the
  // way that each one succeeds.
  auto talk = [] { EXPECT_EQ(modem::BeginTalk(), SerialError::kNone); };
  auto listen = [] { EXPECT_EQ(modem::Listen(), SerialError::kNone); };
  auto drop = [] { EXPECT_EQ(modem::LineDropDTR(), SerialError::kNone); };
  const struct {
    const char* what;
    std::vector<Step> steps;
  } cases[] = {
      {"a conversation opens and closes it",
       {{talk, LineState::kTalking, 1, 0, true},
        {drop, LineState::kTalking, 1, 0, false},
        {modem::EndTalk, LineState::kClosed, 1, 1, false}}},
      {"a conversation takes over from the listener and gives the line back with DTR up",
       {{listen, LineState::kListening, 1, 0, true},
        {talk, LineState::kTalking, 1, 0, true},
        {drop, LineState::kTalking, 1, 0, false},
        {modem::EndTalk, LineState::kListening, 2, 1, true},
        {modem::StopListening, LineState::kClosed, 2, 2, true}}},
      {"a listener that comes during a conversation gets the line after it",
       {{talk, LineState::kTalking, 1, 0, true},
        {listen, LineState::kTalking, 1, 0, true},
        {modem::EndTalk, LineState::kListening, 2, 1, true}}},
      {"a listener that goes during a conversation leaves it the line",
       {{listen, LineState::kListening, 1, 0, true},
        {talk, LineState::kTalking, 1, 0, true},
        {modem::StopListening, LineState::kTalking, 1, 0, true},
        {modem::EndTalk, LineState::kClosed, 1, 1, true}}},
      {"ending no conversation changes nothing",
       {{modem::EndTalk, LineState::kClosed, 0, 0, false}, {modem::StopListening, LineState::kClosed, 0, 0, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Port and line state are reset together, because a case may end with the line still listening
    // and the next one counts its opens and closes from zero.
    fake_.serial = platform::FakeSerial{};
    modem::State = {};
    for (size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE(i);
      const Step& step = c.steps[i];
      step.call();
      EXPECT_EQ(modem::LineNow(), step.state);
      // The port must be open exactly when the line is listening or talking.
      EXPECT_EQ(fake_.serial.IsOpen(), step.state != LineState::kClosed);
      EXPECT_EQ(fake_.serial.opens, step.opens);
      EXPECT_EQ(fake_.serial.closes, step.closes);
      EXPECT_EQ(fake_.serial.dtr, step.dtr);
    }
  }
}

TEST_F(SerialLine, AFailedOpenIsAValueAndLeavesItClosed) {
  fake_.serial.open_error = SerialError::kBusy;
  EXPECT_EQ(modem::BeginTalk(), SerialError::kBusy);
  EXPECT_EQ(modem::LineNow(), LineState::kClosed);
  // This fails too, but the request is remembered: no later call to Listen is made, yet the line
  // ends up listening once the conversation is over.
  EXPECT_EQ(modem::Listen(), SerialError::kBusy);
  EXPECT_EQ(modem::LineNow(), LineState::kClosed);
  // The port comes back: the next conversation opens it, and the listener
  // that asked has it afterwards.
  fake_.serial.open_error = SerialError::kNone;
  EXPECT_EQ(modem::BeginTalk(), SerialError::kNone);
  EXPECT_EQ(fake_.serial.last_port, 3);  // the settings' port and speed
  EXPECT_EQ(fake_.serial.last_speed, 1200);
  modem::EndTalk();
  EXPECT_EQ(modem::LineNow(), LineState::kListening);
}

// Two bytes wait and one is read, so the clear has the 'I' left to discard; a read with nothing
// waiting then gives 0. The send needs no conversation, as the listener already holds the port
// open.
TEST_F(SerialLine, BytesComeThroughTheOwnerInEitherState) {
  ASSERT_EQ(modem::Listen(), SerialError::kNone);
  fake_.serial.incoming = {'R', 'I'};
  EXPECT_TRUE(modem::LineByteWaiting());
  EXPECT_EQ(modem::LineRead(), 'R');
  modem::LineClearInput();
  EXPECT_FALSE(modem::LineByteWaiting());
  EXPECT_EQ(modem::LineRead(), 0);
  EXPECT_EQ(modem::LineSend("AT\r\n"), SerialError::kNone);
  EXPECT_EQ(fake_.serial.sent, "AT\r\n");
}

}  // namespace
