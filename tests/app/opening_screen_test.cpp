// Start-up on the fake platform: the finished opening screen against a
// golden picture, the wait for the continue letter with keys typed ahead,
// the usage text, and the way from the prompt to the clock and out again.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "app/startup.h"
#include "core/run_options.h"
#include "core/settings.h"
#include "core/state.h"
#include "modem/modem.h"
#include "modem/modem_state.h"
#include "tests/support/fake_screen.h"
#include "tests/support/program_state.h"
#include "window/date_time.h"
#include "window/dialog.h"
#include "window/keys.h"
#include "window/win.h"

namespace {

// The visible screen as text, then one letter a cell for its attribute with
// the legend of the letters, then the cursor.
std::string Picture(const platform::FakePlatform& fake) {
  std::string out = "text\n" + fake.ScreenText() + "attributes\n";
  std::map<int, char> letters;
  std::string legend;
  const std::string names = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (int r = 1; r <= platform::kVisibleRows; ++r) {
    for (int c = 1; c <= platform::kVideoCols; ++c) {
      int attr = fake.AttrAt(r, c);
      auto [it, added] = letters.emplace(attr, names[letters.size() % names.size()]);
      if (added) {
        char hex[8];
        std::snprintf(hex, sizeof hex, " %02X\n", attr);
        legend += std::string(1, it->second) + hex;
      }
      out += it->second;
    }
    out += "\n";
  }
  const platform::CursorShape& cur = fake.Cursor();
  out += "legend\n" + legend + "cursor " +
         (cur.visible ? std::to_string(cur.row + 1) + "," + std::to_string(cur.col + 1) : std::string("hidden")) + "\n";
  return out;
}

std::string ReadGolden(const std::string& name) {
  std::ifstream in(std::string(RINGLORE_SOURCE_DIR) + "/tests/app/golden/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The continue letter as the prompt shows it, 0 when no prompt is shown.
char PromptLetter(const platform::FakePlatform& fake) {
  for (int r = 1; r <= platform::kVisibleRows; ++r) {
    std::string row = fake.RowText(r);
    size_t at = row.find(" PRESS ");
    if (at != std::string::npos && row.compare(at + 8, 12, " TO CONTINUE") == 0) return row[at + 7];
  }
  return 0;
}

class StartupTest : public testing_support::FakeScreenTest {
 protected:
};

// The whole start-up: the prompt is read like a user reads it, its letter
// typed after a key that does not count, the clock watched for a moment,
// then Escape.
TEST_F(StartupTest, FromTheOpeningScreenToTheClockAndOut) {
  std::string picture, clock_row, time_then;
  int keys_seen = 0;
  fake_.before_key = [&](const std::string&) {
    if (++keys_seen == 1) {
      picture = Picture(fake_);
      char letter = PromptLetter(fake_);
      ASSERT_TRUE(letter >= 'B' && letter <= 'Z') << fake_.ScreenText();
      fake_.Key(std::string(1, static_cast<char>(letter - 'A' + 'a'))).Pause(2.5).Key("\x1b");
    } else if (keys_seen == 3) {
      for (int c = 27; c <= 51; ++c) clock_row += static_cast<char>(fake_.CharAt(25, c));
      time_then = window::TimeText();
    }
  };
  fake_.Key("1");
  EXPECT_EQ(app::Run("/N"), 0);

  // Compared whole; on a difference the actual picture is printed as it
  // would stand in the golden file.
  EXPECT_TRUE(picture == ReadGolden("opening_screen.txt"))
      << "Actual opening screen, ready to paste into tests/app/golden/opening_screen.txt:\n"
      << picture;

  EXPECT_EQ(keys_seen, 3);
  // The clock writes the time into row 25 at column 27 once a second.
  EXPECT_EQ(clock_row, " Current Time:  " + time_then + " ");
  EXPECT_TRUE(fake_.shut_down);
  EXPECT_FALSE(window::ClockIsOn());
  EXPECT_EQ(testing_support::OpenWindowCount(), 0);
  EXPECT_EQ(fake_.plain_text, "");  // the screen is handed back cleared
}

// Every cell of the name in block letters shows, in its own colour, on
// the finished opening screen: the title window alone shows the same.
TEST_F(StartupTest, NoWindowCoversTheName) {
  // Row, column, character and attribute of each block cell on the screen.
  using Cells = std::vector<std::array<int, 4>>;
  auto blocks = [&] {
    Cells cells;
    for (int r = 1; r <= platform::kVisibleRows; ++r)
      for (int c = 1; c <= platform::kVideoCols; ++c) {
        int ch = fake_.CharAt(r, c);
        if (ch == 0xDB || ch == 0xDD || ch == 0xDE) cells.push_back({r, c, ch, fake_.AttrAt(r, c)});
      }
    return cells;
  };
  Cells shown, alone;
  fake_.before_key = [&](const std::string&) {
    if (!shown.empty()) return;
    shown = blocks();
    char letter = PromptLetter(fake_);
    for (int handle : {2, 3, 4}) window::WinHide(handle, 1);
    window::WinRefresh();
    alone = blocks();
    fake_.Key(std::string(1, letter)).Key("\x1b");
  };
  fake_.Key("1");
  EXPECT_EQ(app::Run("/N"), 0);
  ASSERT_GT(alone.size(), 100u);
  EXPECT_EQ(shown, alone);
}

TEST_F(StartupTest, TheSwitchesHoldAndTheDisplayIsDetected) {
  fake_.SetColorDisplay(false);
  fake_.random_values = {0.0};  // the letter B
  fake_.Keys("b").Pause(0.1).Key("\x1b");
  EXPECT_EQ(app::Run("/n /s /i3 /1200"), 0);
  EXPECT_EQ(core::State.MonoDisplay, 1);  // as detected
  EXPECT_EQ(core::State.NoModem, 1);
  EXPECT_EQ(core::State.SnowCheck, 1);
  EXPECT_EQ(core::State.ForcedIrq, 3);
  EXPECT_EQ(core::State.Settings.modemSpeed, 1200);

  testing_support::ResetProgramState();
  fake_.random_values = {0.0};
  fake_.Keys("B").Pause(0.1).Key("\x1b");
  EXPECT_EQ(app::Run("/N/C"), 0);
  EXPECT_EQ(core::State.MonoDisplay, 0);
}

TEST_F(StartupTest, ALineWithoutASwitchPrintsTheUsageTextAndStops) {
  fake_.Video().fill(platform::Cell{'v', 0x12});
  EXPECT_EQ(app::Run("/X"), 0);
  EXPECT_EQ(fake_.plain_text, core::kUsageText);
  EXPECT_EQ(testing_support::OpenWindowCount(), 0);
  EXPECT_EQ(fake_.CharAt(1, 1), 'v');  // no window was ever set up
  EXPECT_FALSE(fake_.shut_down);
}

// Keys typed during the pause, before the prompt shows, wait for it: the
// first key is read only when the prompt stands at its place, every other
// key is dropped (an extended key whose scan code is the letter's code
// included), the letter counts in either case, and keys after it stay.
TEST_F(StartupTest, KeysTypedDuringThePauseWaitForThePrompt) {
  app::SetUpWindows();
  fake_.random_values = {0.52};  // 66 + 13: the letter O
  std::string first_screen;
  int read = 0;
  fake_.before_key = [&](const std::string&) {
    if (++read == 1) first_screen = fake_.RowText(16);
  };
  fake_.Key("x").Ext('O').Keys("1Z\r").Key("\x1b").Keys("oQ");
  app::ShowOpeningScreen();
  EXPECT_EQ(read, 7);
  EXPECT_EQ(PromptLetter(fake_), 'O');
  EXPECT_NE(first_screen.find(" PRESS O TO CONTINUE"), std::string::npos) << first_screen;
  // Four slides of 26, 20, 13 and 12 steps and the pause of 6000 units came first.
  EXPECT_NEAR(fake_.ElapsedMs(), (71 * 10 + 6000) * 25 / 31.5, 0.1);
  EXPECT_EQ(fake_.TakeKey(), "Q");
}

TEST_F(StartupTest, RemovingTheOpeningScreenLeavesTheBackground) {
  app::SetUpWindows();
  fake_.random_values = {0.0};
  fake_.Keys("B");
  app::ShowOpeningScreen();
  app::RemoveOpeningScreen();
  std::string background;
  for (int r = 0; r < 25; ++r) {
    for (int c = 0; c < 80; ++c) background += "▒";
    background += "\n";
  }
  EXPECT_EQ(fake_.ScreenText(), background);
  // Cleared as well as hidden: the title window shown again is blank.
  window::WinHide(1, 0);
  window::WinRefresh();
  for (int r = 2; r <= 13; ++r)
    for (int c = 17; c <= 75; ++c) EXPECT_EQ(fake_.CharAt(r, c), ' ') << r << "," << c;
}

}  // namespace
