// The setup menu driven by keys: what it shows, how each key changes the
// settings, and its three ways out.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/features.h"
#include "app/main_screen.h"
#include "app/startup.h"
#include "core/directory.h"
#include "core/settings.h"
#include "core/state.h"
#include "tests/support/fake_screen.h"
#include "window/win.h"

namespace {

using core::SettingsRecord;
using platform::kF2;

// Each test starts from the main screen drawn over a one-entry directory with default settings.
// Keys are queued on fake_ first and Menu() then plays them, so queuing must come before the call.
class SetupMenuTest : public testing_support::FakeScreenTest {
 protected:
  // The order matters: the windows must exist before the opening screen is removed, and the
  // directory and core::State must be filled in before DrawMainScreen and ShowPage draw from them.
  SetupMenuTest() {
    SetUpWindows();
    app::RemoveOpeningScreen();
    core::AllocateDirectory();
    core::State.Settings = SettingsRecord{};
    core::State.NoModem = 0;
    core::State.EntryCount = 1;
    core::State.CurrentEntry = 1;
    app::DrawMainScreen();
    app::ShowPage();
  }
  // core::State is global and outlives the fixture, so changed settings would otherwise reach the
  // next test in the same process.
  ~SetupMenuTest() override {
    core::State.Settings = SettingsRecord{};
    core::State.NoModem = 0;
  }
  // The result tells how the menu was left: kScriptEnded means the queued keys ran out with the
  // menu still open, kMainLoop that it closed, kSetupMenu that it has to be started again.
  Ended Menu() {
    return RunFeature([] { app::SetupMenu(); });
  }
  // The 21 rows of the menu with its frame, as text.
  std::string MenuText() const {
    std::string out;
    for (int row = 3; row <= 23; ++row) {
      std::string line = fake_.RowText(row);
      out += line + "\n";
    }
    return out;
  }
};

// The path is built from the source directory, so the working directory doesn't matter. A file
// that cannot be opened yields an empty string, which makes the comparison fail and print the
// actual screen.
std::string ReadGolden(const std::string& name) {
  std::ifstream in(std::string(RINGLORE_SOURCE_DIR) + "/tests/app/golden/" + name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(SetupMenuTest, ShowsLabelsAndDefaultValues) {
  EXPECT_EQ(Menu(), Ended::kScriptEnded);
  std::string golden = ReadGolden("setup_menu.txt");
  EXPECT_EQ(MenuText(), golden) << "Actual screen, ready to paste into golden/setup_menu.txt:\n" << MenuText();
  // Key letters in white on blue, words in light cyan, values in white.
  EXPECT_EQ(fake_.AttrAt(13, 16), 0x0B);  // "Modem Connected To COM"
  // The high four bits are the background and the low four the text colour: 0x1F is 15 on 1.
  EXPECT_EQ(fake_.AttrAt(13, 39), 0x1F);  // its key digit 1
  EXPECT_EQ(fake_.AttrAt(4, 55), 0x0F);   // the first colour name
  EXPECT_EQ(fake_.AttrAt(3, 16), 0x0A);   // the title
}

// The whole record is compared with after, so a key that also alters an unrelated field fails its
// case.
struct KeyCase {
  const char* name;
  SettingsRecord before;
  std::string keys;
  SettingsRecord after;
};

SettingsRecord With(void (*change)(SettingsRecord&)) {
  SettingsRecord s;
  change(s);
  return s;
}

TEST_F(SetupMenuTest, KeysChangeTheSettings) {
  // Expected values build on the defaults: two delay keys bring 10 down to 8, and two tabs take
  // the speed from 300 through 1200 to 2400. Cases that expect SettingsRecord{} check a return to
  // those defaults.
  const KeyCase cases[] = {
      {"wait stays at 0", With([](SettingsRecord& s) { s.hangupWait = 0; }), "-_",
       With([](SettingsRecord& s) { s.hangupWait = 0; })},
      {"wait stays at 60", With([](SettingsRecord& s) { s.hangupWait = 60; }),
       "+=", With([](SettingsRecord& s) { s.hangupWait = 60; })},
      {"delay stays at 99", With([](SettingsRecord& s) { s.commandDelay = 99; }), ">.",
       With([](SettingsRecord& s) { s.commandDelay = 99; })},
      {"delay down", SettingsRecord{}, "<,", With([](SettingsRecord& s) { s.commandDelay = 8; })},
      {"volume after High is Off", SettingsRecord{}, "v", With([](SettingsRecord& s) { s.speakerVolume = 0; })},
      {"speed after 9600 is 300", With([](SettingsRecord& s) { s.modemSpeed = 9600; }), "\t",
       With([](SettingsRecord& s) { s.modemSpeed = 300; })},
      {"speed steps up", SettingsRecord{}, "\t\t", With([](SettingsRecord& s) { s.modemSpeed = 2400; })},
      {"port, log, pulse", SettingsRecord{}, "3np",
       With([](SettingsRecord& s) { s.comPort = 3, s.logCalls = 2, s.dialMethod = 2; })},
      {"tone and yes again", With([](SettingsRecord& s) { s.logCalls = 2, s.dialMethod = 2; }), "YT", SettingsRecord{}},
      {"prefix typed in capitals", SettingsRecord{}, "d9,w\r", With([](SettingsRecord& s) { s.dialPrefix = "9,W"; })},
      {"Esc in the editor keeps the prefix", With([](SettingsRecord& s) { s.dialPrefix = "9"; }), "dxyz\x1b",
       With([](SettingsRecord& s) { s.dialPrefix = "9"; })},
      {"emptied set-up string", With([](SettingsRecord& s) { s.modemSetup = "AB"; }), "m\b\b\r", SettingsRecord{}},
      {"unknown keys ignored", SettingsRecord{}, "qz9!", SettingsRecord{}},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Settings carry over from one menu run to the next, so each case puts in its own starting
    // record.
    core::State.Settings = c.before;
    fake_.Keys(c.keys);
    // The menu is still open here, so the changes are seen in core::State.Settings without a save.
    EXPECT_EQ(Menu(), Ended::kScriptEnded);
    EXPECT_EQ(core::State.Settings, c.after);
  }
}

TEST_F(SetupMenuTest, ColourKeysWrapAndSkipTheirPartner) {
  struct ColourCase {
    const char* name;
    int scan;
    void (*set)(SettingsRecord&);
    int SettingsRecord::*field;
    int expected;
  };
  // A colour steps up by one, wraps, and steps again if it lands on its partner. Lines at 15 wrap
  // to 0, which is the background, and so end at 1; background 6 passes 7, the lines colour, and
  // wraps to 0, since backgrounds stop at 7.
  const ColourCase cases[] = {
      {"lines 15 skips background 0", kF2, [](SettingsRecord& s) { s.linesColor = 15, s.screenBackColor = 0; },
       &SettingsRecord::linesColor, 1},
      {"background 6 skips lines 7 and wraps", kF2 + 1,
       [](SettingsRecord& s) { s.screenBackColor = 6, s.linesColor = 7; }, &SettingsRecord::screenBackColor, 0},
      {"title text steps", kF2 + 2, [](SettingsRecord&) {}, &SettingsRecord::titleTextColor, 0},
      {"highlight text skips its background", kF2 + 4,
       [](SettingsRecord& s) { s.highlightTextColor = 2, s.highlightBackColor = 3; },
       &SettingsRecord::highlightTextColor, 4},
      {"normal background wraps at 7", kF2 + 7, [](SettingsRecord& s) { s.normalBackColor = 7; },
       &SettingsRecord::normalBackColor, 0},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.name);
    core::State.Settings = SettingsRecord{};
    c.set(core::State.Settings);
    fake_.Ext(c.scan);
    EXPECT_EQ(Menu(), Ended::kScriptEnded);
    EXPECT_EQ(core::State.Settings.*c.field, c.expected);
  }
}

TEST_F(SetupMenuTest, ColourChangeRepaintsTheMainScreenBehindTheMenu) {
  fake_.Ext(kF2);  // lines 14 -> 15
  EXPECT_EQ(Menu(), Ended::kScriptEnded);
  // Opposite corners of the screen lie outside the menu, so they show that the main screen itself
  // was repainted.
  EXPECT_EQ(fake_.AttrAt(1, 1), 0x0F);
  EXPECT_EQ(fake_.AttrAt(25, 80), 0x0F);
  EXPECT_NE(fake_.RowText(4).find("LT-WHITE  "), std::string::npos);
}

TEST_F(SetupMenuTest, EscapePutsEverythingBackAndRepaints) {
  // Both a port and a colour are changed first, so Escape has to undo settings that were already
  // live.
  fake_.Keys("4").Ext(kF2).Keys("\x1b");
  EXPECT_EQ(Menu(), Ended::kMainLoop);
  EXPECT_EQ(core::State.Settings, SettingsRecord{});
  EXPECT_EQ(fake_.AttrAt(1, 1), 0x0E);  // yellow lines again
  EXPECT_EQ(testing_support::OpenWindowCount(), 4);
}

TEST_F(SetupMenuTest, SaveSetsUpTheModemThenWritesTheFile) {
  core::State.Settings.modemSetup = "ATZ";
  fake_.Keys("2s");
  EXPECT_EQ(Menu(), Ended::kMainLoop);
  // The volume command comes first, then the set-up string, then a plain AT, each ended by CR LF.
  // Default volume 3 gives ATM1L3.
  EXPECT_EQ(fake_.serial.sent, "ATM1L3\r\nATZ\r\nAT\r\n");
  EXPECT_EQ(fake_.serial.last_port, 2);
  EXPECT_NE(dir_.Read("CONFDAT.DAT").find("ATZ\r\n"), std::string::npos);
}

TEST_F(SetupMenuTest, SaveWithADeadModemWritesNothing) {
  fake_.serial.open_error = platform::SerialError::kNoDevice;
  fake_.Keys("s");
  // A failed modem set-up leads back to the setup menu instead of the main loop, before anything
  // is saved.
  EXPECT_EQ(Menu(), Ended::kSetupMenu);
  EXPECT_FALSE(dir_.Exists("CONFDAT.DAT"));
}

TEST_F(SetupMenuTest, UseSetsUpTheModemWithoutWritingTheFile) {
  fake_.Keys("v\x75");
  EXPECT_EQ(Menu(), Ended::kMainLoop);
  // Volume 3 wraps to 0 and sends ATM0; the empty set-up string still sends its bare CR LF.
  EXPECT_EQ(fake_.serial.sent, "ATM0\r\n\r\nAT\r\n");
  EXPECT_FALSE(dir_.Exists("CONFDAT.DAT"));
  EXPECT_EQ(core::State.Settings.speakerVolume, 0);
}

TEST_F(SetupMenuTest, ArrowsMoveTheMenuWithinItsBounds) {
  // More presses than there is room for: the frame starts at row 3, so two Ups reach row 1 and the
  // third must do nothing.
  for (int i = 0; i < 20; ++i) fake_.Ext(platform::kRight);
  fake_.Ext(platform::kUp).Ext(platform::kUp).Ext(platform::kUp);
  EXPECT_EQ(Menu(), Ended::kScriptEnded);
  // Column 28 and row 2 at most: the frame's top-left corner moves to (1, 27).
  EXPECT_EQ(fake_.CharAt(1, 27), 0xC9);
}

TEST_F(SetupMenuTest, HandEditedLongTextShowsItsFirst31Characters) {
  core::State.Settings.dialPrefix = std::string(40, 'A');
  EXPECT_EQ(Menu(), Ended::kScriptEnded);
  std::string row = fake_.RowText(20);
  // The space after the 31 letters proves the cut, as a 32nd A there would break the match.
  EXPECT_NE(row.find("Dial Prefix: " + std::string(31, 'A') + " "), std::string::npos);
}

}  // namespace
