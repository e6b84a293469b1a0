// The manual dial keypad: its picture, the number as it is typed, and the
// hand-over to the dialer with Enter or Tab.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/features.h"
#include "core/state.h"
#include "modem/modem.h"
#include "modem/modem_state.h"
#include "tests/modem/dial_fixture.h"

namespace {

using KeypadTest = dial_testing::DialTest;

// Rows 1 to 25, columns 40 to 80, after typing 555-CALL.
const char kKeypad[] = R"(╔═══════════════════════════════════════╗
║   ╔═══════════════════════════════╗   ║
║   ║                       5552255 ║   ║
║   ╚═══════════════════════════════╝   ║
║       ┌─────┐  ┌─────┐  ┌─────┐       ║
║       │     │  │ ABC │  │ DEF │       ║
║       │  1  │  │  2  │  │  3  │       ║
║       └─────┘  └─────┘  └─────┘       ║
║       ┌─────┐  ┌─────┐  ┌─────┐       ║
║       │ GHI │  │ JKL │  │ MNO │       ║
║       │  4  │  │  5  │  │  6  │       ║
║       └─────┘  └─────┘  └─────┘       ║
║       ┌─────┐  ┌─────┐  ┌─────┐       ║
║       │ PRS │  │ TUV │  │ WXY │       ║
║       │  7  │  │  8  │  │  9  │       ║
║       └─────┘  └─────┘  └─────┘       ║
║       ┌─────┐  ┌─────┐  ┌─────┐       ║
║       │     │  │ OPR │  │     │       ║
║       │  *  │  │  0  │  │  #  │       ║
║       └─────┘  └─────┘  └─────┘       ║
║           , - 2 Second Delay          ║
║       Del - Restart   Esc - Exit      ║
║      Backspace - Erase Last Digit     ║
║  Enter - Dial  Tab - Dial With Prefix ║
╚═══════════════════════════════════════╝
)";

class Keypad : public KeypadTest {
 protected:
  Ended Open() {
    return RunFeature([] { modem::ManualDialKeypad(); });
  }
  // The number line inside its box: window row 2, columns 5 to 35.
  std::string NumberLine() const { return Text(3, 45, 31); }
  // The result has 31 cells, like NumberLine: 5552255 gets 23 blanks before it and one after. The
  // number may have at most 30 characters, since the unsigned subtraction would wrap beyond that.
  static std::string RightAligned(const std::string& number) {
    return std::string(30 - number.size(), ' ') + number + " ";
  }
};

TEST_F(Keypad, PictureAndColours) {
  std::string shown;
  std::vector<int> attrs;
  fake_.before_key = [&](const std::string& key) {
    // The hook runs before the keypad gets the key. The x only marks the moment when 555-CALL is
    // complete; a picture taken at the Escape would include whatever x typed.
    if (key != "x") return;
    shown = Rows(1, 25, 40, 41);
    // Frame yellow; boxes grey; captions white; the number light green;
    // legend keys light cyan, their texts white.
    for (auto [row, col] : {std::pair{1, 40}, {5, 48}, {6, 59}, {7, 51}, {3, 74}, {22, 48}, {22, 52}})
      attrs.push_back(fake_.AttrAt(row, col));
  };
  fake_.Keys("555-CALLx").Key("\x1B");
  EXPECT_EQ(Open(), Ended::kMainLoop);
  EXPECT_EQ(shown, kKeypad);
  EXPECT_EQ(attrs, (std::vector<int>{0x0E, 0x07, 0x0F, 0x0F, 0x0A, 0x0B, 0x0F}));
  EXPECT_EQ(fake_.serial.opens, 0);
}

TEST_F(Keypad, EditingTheNumber) {
  struct Case {
    const char* what;
    std::string keys;  // \x7F stands for Del
    std::string line;
  };
  // In 555-call the dash is dropped and c, a, l, l become 2, 2, 5, 5 by the key captions. Of 35
  // eights 29 stay. The Del string is split into two literals because a 9 right after \x7F would
  // be read as part of the hex escape.
  const Case cases[] = {
      {"letters and the dash", "555-call", RightAligned("5552255")},
      {"Backspace erases the last digit", "5552\b", RightAligned("555")},
      {"Backspace to empty", "5\b", std::string(31, ' ')},
      {"Del clears the line, typing starts again at the right",
       "12345\x7F"
       "9",
       RightAligned("9")},
      {"29 characters at most", std::string(35, '8'), RightAligned(std::string(29, '8'))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    std::string line;
    fake_.before_key = [&](const std::string& key) {
      if (key == "\x1B") line = NumberLine();
    };
    for (char k : c.keys) {
      if (k == '\x7F')
        fake_.Ext(platform::kDel);
      else
        fake_.Key(std::string(1, k));
    }
    fake_.Key("\x1B");
    EXPECT_EQ(Open(), Ended::kMainLoop);
    EXPECT_EQ(line, c.line);
  }
}

TEST_F(Keypad, EnterAndTabHandTheNumberToTheDialer) {
  struct Case {
    const char* what;
    std::string key, prefix, sent, at_line;
  };
  const Case cases[] = {
      {"Enter: never the prefix", "\r", "ATDT9,", "ATDT5552255\r\n", "5552255"},
      {"Tab: with the prefix", "\t", "ATDT9,", "ATDT9,5552255\r\n", "ATDT9,"},
      {"Tab without a prefix: the dial method", "\t", "", "ATDP5552255\r\n", "5552255"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    core::State.Settings.dialPrefix = c.prefix;
    // Method 1 dials with ATDT and method 2 with ATDP, so the third case shows that the method
    // decides when no prefix is set.
    core::State.Settings.dialMethod = c.prefix.empty() ? 2 : 1;
    std::string ready, at_line;
    fake_.before_key = [&](const std::string& key) {
      // The ! marks the moment when the dialer's ready window stands. The Enter scripted after it
      // dials, and the x hangs up.
      if (key == "!") {
        ready = Text(5, 47, 26);
        at_line = Text(8, 46, static_cast<int>(c.at_line.size()));
      }
    };
    // An empty number is not dialled; then 555-CALL and the key.
    fake_.Key(c.key).Keys("555-CALL").Key(c.key).Keys("!\r").Keys("x");
    EXPECT_EQ(Open(), Ended::kMainLoop);
    EXPECT_EQ(ready, "Ready to Dial: Manual Dial");
    EXPECT_EQ(at_line, c.at_line);
    // Just the start is compared, because the hang-up sends more after the dial command. The line
    // end in c.sent shows that nothing follows the number.
    EXPECT_EQ(fake_.serial.sent.substr(0, c.sent.size()), c.sent);
    // Enter and Tab both log the number without the prefix.
    EXPECT_EQ(dir_.Read("DIALLOG.LOG").substr(161, 33), "Manual Dial             #5552255 ");
    // The next case looks for its entry at the same offset, so this one's file has to go.
    std::remove((dir_.path() + "/DIALLOG.LOG").c_str());
    modem::State = {};
  }
}

TEST_F(Keypad, HelpAndMovingAlongRowTwo) {
  // F1 needs this file: without it the help ends in a message and the main loop, and the arrows
  // would not be read.
  dir_.Write("README.DOC", "help\r\n");
  fake_.Ext(platform::kF1);
  // From column 41 to the left bound at 2 takes 39 steps, so the 45 presses include some that have
  // to be refused. One Right then gives column 3, while Up and Down leave the window, which fills
  // all 25 rows, at row 2.
  for (int i = 0; i < 45; ++i) fake_.Ext(platform::kLeft);
  fake_.Ext(platform::kUp).Ext(platform::kDown).Ext(platform::kRight).Key("\x1B");
  EXPECT_EQ(Open(), Ended::kMainLoop);
  ASSERT_EQ(fake_.runs.size(), 1u);
  EXPECT_EQ(fake_.runs[0].search, "M - Manual");
  EXPECT_EQ(window::State.DlgCol, 3);
  EXPECT_EQ(window::State.DlgRow, 2);
}

}  // namespace
