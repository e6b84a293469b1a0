// The calculator screen driven by keys on the fake platform: the tape and
// the entry line in its display after each key string, its picture, and
// the keys it reads without the global F1 and F10.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "accessories/accessories.h"
#include "accessories/accessories_state.h"
#include "accessories/calculator_engine.h"
#include "app/features.h"
#include "platform/cp437.h"
#include "tests/support/fake_screen.h"
#include "window/dialog.h"

namespace {

// Window 1 stands at screen row 2, column 41, so window cell (r, c) is
// screen cell (r + 1, c + 40). The display's 26 columns start at window
// column 8.
constexpr int kScreenRowOfTape = 3, kScreenRowOfEntry = 8, kDisplayScreenCol = 48;

class CalculatorScreen : public testing_support::FakeScreenTest {
 protected:
  CalculatorScreen() {
    SetUpWindows();
    accessories::State = {};
  }
  ~CalculatorScreen() override { accessories::State = {}; }

  // Types keys into the calculator; each Escape leaves it and, while keys
  // are left, opens it again as the main screen's C key would.
  void Type(const std::string& keys) {
    fake_.Keys(keys);
    Ended ended;
    do ended = RunFeature([] { accessories::Calculator(); });
    while (ended == Ended::kMainLoop && !fake_.ScriptDone());
    ASSERT_TRUE(ended == Ended::kScriptEnded || ended == Ended::kMainLoop);
  }

  std::string Cells(int row, int col, int n) const {
    std::string bytes;
    for (int c = col; c < col + n; ++c) bytes += static_cast<char>(fake_.CharAt(row, c));
    return platform::Cp437ToUtf8(bytes);
  }
  std::string DisplayLine(int screen_row) const { return Cells(screen_row, kDisplayScreenCol, 26); }
  bool MemoryMarkShown() const { return Cells(3, 43, 3) == "│M│"; }
};

std::string RightAligned(const std::string& text) { return std::string(26 - text.size(), ' ') + text; }

struct KeyCase {
  const char* keys;
  std::array<const char*, 5> tape;  // oldest first
  const char* entry;
  bool memory;
};

TEST_F(CalculatorScreen, KeyStringsGiveTapeAndEntry) {
  const char* sorry = accessories::kInvalidAnswer;
  const KeyCase cases[] = {
      // Operators chain left to right.
      {"2+3X4=", {"", "", "2", "5", "20"}, "0", false},
      {"2+3=4=", {"", "", "2", "5", "9"}, "0", false},
      {"2+-3=", {"", "", "", "2", "-1"}, "0", false},
      {"2+3=4X2=", {"", "2", "5", "4", "8"}, "0", false},
      {"1+2+3+4+5+6+", {"3", "6", "10", "15", "21"}, "0", false},
      {"2x3\r", {"", "", "", "2", "6"}, "0", false},
      // A "0" entry is no operand; "=" after it keeps the calculation.
      {"5/0=", {"", "", "", "", "5"}, "0", false},
      {"5/0=2=", {"", "", "", "5", "2.5"}, "0", false},
      {"5/.=", {"", "", "", "5", sorry}, "0", false},
      {"5/.=2=", {"", "", "", "5", sorry}, "2", false},
      {"2+3C4=", {"", "", "", "", "2"}, "4", false},
      // Single-operand keys.
      {"8R", {"", "", "", "", "2.82842712474619"}, "2.82842712474619", false},
      {"5SR", {"", "", "", "", sorry}, "0", false},
      {"18!", {"", "", "", "", sorry}, "0", false},
      {"17!", {"", "", "", "", "355687428096000"}, "355687428096000", false},
      {"2.5!", {"", "", "", "", "2"}, "2", false},
      {"0!", {"", "", "", "", "1"}, "1", false},
      // 170! is 7.257415615307999D+306: the rounding carries into the zeros.
      {"170S!", {"", "", "", "", "7.257415615308D+306"}, "7.257415615308D+306", false},
      {"171S!", {"", "", "", "", sorry}, "0", false},
      {"10000000^", {"", "", "", "", sorry}, "0", false},
      {"9999999^", {"", "", "", "", "99999980000001"}, "99999980000001", false},
      // Squaring large negative values until the square overflows.
      {"999999999S^S^S^S^S^S^",
       {"9.99999996D+35", "9.99999992D+71", "9.99999984D+143", "9.99999968D+287", sorry},
       "0",
       false},
      {"5S", {"", "", "", "", ""}, "-5", false},
      {"5S+3=", {"", "", "", "-5", "-2"}, "0", false},
      {"S", {"", "", "", "", ""}, "0", false},
      {"P12", {"", "", "", "", ""}, "3.1415927", false},
      {"N", {"", "", "", "", ""}, " 42", false},
      // Limits of the operands.
      {"999999999X9999999=", {"", "", "", "999999999", "9.99999899D+15"}, "0", false},
      {"999999999X9999999X2=", {"", "", "999999999", "9.99999899D+15", sorry}, "0", false},
      // After "=" an operator starts afresh from the entry line.
      {"2+3=X4=", {"", "2", "5", "0", "0"}, "0", false},
      {"99999999X99999999=", {"", "", "", "99999999", sorry}, "0", false},
      {"99999999/.00000001=", {"", "", "", "99999999", sorry}, "0", false},
      {"9999999/.00000001=", {"", "", "", "9999999", "999999900000000"}, "0", false},
      // Entry rules.
      {"1234567890", {"", "", "", "", ""}, "123456789", false},
      {"123456789.5", {"", "", "", "", ""}, "123456789", false},
      {"0.5", {"", "", "", "", ""}, ".5", false},
      {"1..5", {"", "", "", "", ""}, "1.5", false},
      {"12\b", {"", "", "", "", ""}, "1", false},
      {"1\b", {"", "", "", "", ""}, "0", false},
      // Memory and clearing.
      {"5M", {"", "", "", "", ""}, "5", true},
      {"5MCM", {"", "", "", "", ""}, "5", true},
      {"0M3MCM", {"", "", "", "", ""}, "3", true},
      {"5MCC", {"", "", "", "", ""}, "0", false},
      {"5MC1C", {"", "", "", "", ""}, "0", true},
      {"5M2+3=CCC", {"", "", "", "", ""}, "0", false},
      // The tape of an earlier use comes back with the first push.
      {"2+3=\x1b"
       "7",
       {"", "", "", "", ""},
       "7",
       false},
      {"2+3=\x1b"
       "7+",
       {"", "", "2", "5", "7"},
       "0",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    testing_support::ResetWindowLibrary();
    SetUpWindows();
    accessories::State = {};
    fake_.random_values = {0.415};
    Type(c.keys);
    for (int k = 0; k < 5; ++k)
      EXPECT_EQ(DisplayLine(kScreenRowOfTape + k), RightAligned(c.tape[k])) << "tape line " << k + 1;
    EXPECT_EQ(DisplayLine(kScreenRowOfEntry), RightAligned(c.entry)) << "entry";
    EXPECT_EQ(MemoryMarkShown(), c.memory) << "memory mark";
  }
}

TEST_F(CalculatorScreen, DrawsItsPicture) {
  Type("5M");
  // clang-format off
  const char* expected[] = {
      "╔═══════════════════════════════════════╗",
      "║  ┌─┐ ╔══════════════════════════╗     ║",
      "║  │M│ ║                          ║     ║",
      "║  └─┘ ║                          ║     ║",
      "║      ║                          ║     ║",
      "║      ║                          ║     ║",
      "║      ║                          ║     ║",
      "║      ║                         5║     ║",
      "║      ╚══════════════════════════╝     ║",
      "║  ┌────┐  ┌────┐  ┌──────┐  ┌───────┐  ║",
      "║  │P(π)│  │R(√)│  │S(+/-)│  │N(RND#)│  ║",
      "║  └────┘  └────┘  └──────┘  └───────┘  ║",
      "║   ┌───┐  ┌───┐  ┌───┐  ┌───┐  ┌───┐   ║",
      "║   │ 7 │  │ 8 │  │ 9 │  │ ! │  │ C │   ║",
      "║   └───┘  └───┘  └───┘  └───┘  └───┘   ║",
      "║   ┌───┐  ┌───┐  ┌───┐  ┌───┐  ┌───┐   ║",
      "║   │ 4 │  │ 5 │  │ 6 │  │ X │  │ / │   ║",
      "║   └───┘  └───┘  └───┘  └───┘  └───┘   ║",
      "║   ┌───┐  ┌───┐  ┌───┐  ┌───┐  ┌───┐   ║",
      "║   │ 1 │  │ 2 │  │ 3 │  │ + │  │ - │   ║",
      "║   └───┘  └───┘  └───┘  └───┘  └───┘   ║",
      "║   ┌───┐  ┌───┐  ┌───┐  ┌───┐  ┌───┐   ║",
      "║   │ 0 │  │ . │  │ ^ │  │ = │  │ M │   ║",
      "║   └───┘  └───┘  └───┘  └───┘  └───┘   ║",
      "╚═══════════════════════════════════════╝",
  };
  // clang-format on
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(Cells(row, 40, 41), expected[row - 1]) << "row " << row;

  // Frame 14 on 0, lines 7, labels 15, display and memory mark 10.
  struct {
    int row, col, attr;
    const char* what;
  } cells[] = {{1, 40, 0x0E, "frame"},      {2, 47, 0x07, "display box"}, {10, 43, 0x07, "function box"},
               {11, 44, 0x0F, "label P"},   {11, 46, 0x0F, "pi"},         {11, 48, 0x07, "between labels"},
               {14, 46, 0x0F, "label 7"},   {14, 45, 0x07, "key box"},    {8, 72, 0x0A, "entry"},
               {3, 44, 0x0A, "memory mark"}};
  for (const auto& c : cells) EXPECT_EQ(fake_.AttrAt(c.row, c.col), c.attr) << c.what;
}

TEST_F(CalculatorScreen, ArrowsMoveItSidewaysWithinItsBounds) {
  for (int i = 0; i < 45; ++i) fake_.Ext(platform::kLeft);
  fake_.Ext(platform::kUp).Ext(platform::kDown).Ext(platform::kRight).Keys("7");
  Type("");
  EXPECT_EQ(window::State.DlgCol, 3);
  EXPECT_EQ(window::State.DlgRow, 2);
  // The entry line moved with the window: window column 8 is screen column 10.
  EXPECT_EQ(Cells(kScreenRowOfEntry, 10, 26), RightAligned("7"));
}

TEST_F(CalculatorScreen, IgnoresF1AndF10) {
  static int calls_ended = 0;
  calls_ended = 0;
  window::SetEndCallHandler([] { ++calls_ended; });
  fake_.Ext(platform::kF10).Ext(platform::kF1).Keys("7");
  Type("");
  EXPECT_EQ(calls_ended, 0);
  EXPECT_TRUE(fake_.runs.empty());
  EXPECT_EQ(DisplayLine(kScreenRowOfEntry), RightAligned("7"));
}

TEST_F(CalculatorScreen, EscapeHidesItAndGoesBackToTheMainLoop) {
  fake_.Keys("\x1b");
  EXPECT_EQ(RunFeature([] { accessories::Calculator(); }), Ended::kMainLoop);
  EXPECT_EQ(fake_.CharAt(1, 40), 0xB1) << "the frame is gone";
}

}  // namespace
