// The log and help viewers against the recording program runner: F1 in
// every screen, V on the main screen, the missing-file messages, and the
// screen as it was when the viewer ends.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/app_state.h"
#include "app/features.h"
#include "app/main_loop.h"
#include "app/main_screen.h"
#include "app/startup.h"
#include "core/directory.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/viewers.h"
#include "platform/cp437.h"
#include "tests/support/directory_records.h"
#include "tests/support/fake_screen.h"
#include "window/dialog.h"
#include "window/win.h"

namespace {

const std::string kViewerMissing = "  The File VIEW.COM Is Missing.  ";
const std::string kLogMissing = " The File DIALLOG.LOG Is Missing.";
const std::string kHelpMissing = " The File  README.DOC  Is Missing";

class ViewersTest : public testing_support::FakeScreenTest {
 protected:
  ViewersTest() { StartMainScreen(); }
  ~ViewersTest() override {
    core::State.Settings = core::SettingsRecord{};
    core::AllocateDirectory();
  }

  // The main screen with two entries, as the main loop shows it.
  void StartMainScreen() {
    testing_support::ResetWindowLibrary();
    fake_.runs.clear();
    fake_.before_key = nullptr;
    SetUpWindows();
    app::RemoveOpeningScreen();
    core::State.Settings = core::SettingsRecord{};
    core::State.StartupModemFlag = 0;
    app::State.ModemMessageFlag = 0;
    core::State.NoModem = 0;
    core::AllocateDirectory();
    core::State.Directory[1] = testing_support::Record("Ann Example", "555-0101");
    core::State.Directory[2] = testing_support::Record("Bob Example", "555-0102");
    core::State.EntryCount = 2;
    core::State.CurrentEntry = 1;
    app::DrawMainScreen();
    app::ShowPage();
  }

  Ended RunMainLoop() {
    return RunFeature([] { app::MainLoop(); });
  }

  // The text a message left in window 1, which is hidden again on the way
  // back to the main loop: row 8 from column 22, the 34 columns of the
  // window (each message is 33 characters).
  std::string LastMessage() {
    window::WinHide(1, 0);
    window::WinRefresh();
    std::string cells;
    for (int col = 22; col < 22 + 34; ++col) cells += static_cast<char>(fake_.CharAt(8, col));
    window::WinHide(1, 1);
    window::WinRefresh();
    return platform::Cp437ToUtf8(cells);
  }

  // Notes the screen just before each key of kind key.
  void ScreenBefore(const std::string& key, std::string& screen) {
    fake_.before_key = [this, key, &screen](const std::string& k) {
      if (k == key) screen = fake_.ScreenText();
    };
  }

  std::string HelpPath() const { return dir_.path() + "/README.DOC"; }
};

TEST_F(ViewersTest, F1InEveryScreenOpensTheHelpAtItsTopic) {
  const std::string f1 = platform::Ext(platform::kF1);
  const struct {
    const char* screen;
    std::string keys;  // up to the screen whose F1 is pressed
    std::string topic;
  } cases[] = {
      {"main screen", "", "\xB3Moving"},
      {"find", "F", "F - Find"},
      {"delete confirmation", platform::Ext(platform::kDel), "Del -"},
      {"quick memo", "Q", "Q - Quick"},
      {"manual dial keypad", "M", "M - Manual"},
      {"area codes", "A", "A - Area"},
      {"time zones", "T", "T - Time"},
      {"hangman", "G", "G - Hangman"},
      {"setup menu", "X",
       "\xB3"
       "Configuring"},
      {"dialer", "\r", "\xB3Using the"},
      {"calendar", "Z", "Z - Zip"},
      {"printing", "P", "P - Prin"},
  };
  for (const auto& c : cases) {
    StartMainScreen();
    dir_.Write("README.DOC", "help\r\n");
    for (size_t i = 0; i < c.keys.size(); ++i) {
      if (c.keys[i] == '\0') {
        fake_.Ext(static_cast<unsigned char>(c.keys[++i]));
      } else {
        fake_.Keys(std::string(1, c.keys[i]));
      }
    }
    fake_.Key(f1);
    std::string before;
    ScreenBefore(f1, before);
    EXPECT_EQ(RunMainLoop(), Ended::kScriptEnded) << c.screen;
    ASSERT_EQ(fake_.runs.size(), 1u) << c.screen;
    EXPECT_EQ(fake_.runs[0].what, "viewer") << c.screen;
    EXPECT_EQ(fake_.runs[0].path, HelpPath()) << c.screen;
    EXPECT_EQ(fake_.runs[0].search, c.topic) << c.screen;
    // The screen comes back as it was.
    EXPECT_EQ(fake_.ScreenText(), before) << c.screen;
  }
}

TEST_F(ViewersTest, TheHelpWithAFileOrAViewerMissing) {
  const struct {
    bool help_there;
    bool viewer_there;
    std::string message;
    size_t runs;
  } cases[] = {
      {false, true, kHelpMissing, 0},
      {true, false, kViewerMissing, 0},
      // The viewer is looked for first.
      {false, false, kViewerMissing, 0},
  };
  for (const auto& c : cases) {
    StartMainScreen();
    std::remove("README.DOC");
    if (c.help_there) dir_.Write("README.DOC", "help\r\n");
    fake_.viewer_found = c.viewer_there;
    // In the setup menu: the message leads to the main screen.
    std::string main_screen;
    ScreenBefore("X", main_screen);
    fake_.Keys("X").Ext(platform::kF1);
    EXPECT_EQ(RunMainLoop(), Ended::kScriptEnded);
    EXPECT_EQ(fake_.runs.size(), c.runs);
    EXPECT_EQ(fake_.ScreenText(), main_screen) << c.message;
    EXPECT_EQ(LastMessage(), c.message + " ");
  }
}

TEST_F(ViewersTest, TheLogOnV) {
  const struct {
    const char* file;  // "" for none
    bool viewer_there;
    std::string message;  // "" for none
  } cases[] = {
      {"", true, kLogMissing},   {"", false, kLogMissing}, {"diallog.log", false, kViewerMissing},
      {"diallog.log", true, ""},  // found whatever the case of its name
      {"DIALLOG.LOG", true, ""},
  };
  for (const auto& c : cases) {
    StartMainScreen();
    std::remove("diallog.log");
    std::remove("DIALLOG.LOG");
    if (*c.file != '\0') dir_.Write(c.file, "log\r\n");
    fake_.viewer_found = c.viewer_there;
    std::string before;
    ScreenBefore("V", before);
    fake_.Keys("V");
    EXPECT_EQ(RunMainLoop(), Ended::kScriptEnded) << c.file;
    EXPECT_EQ(fake_.ScreenText(), before) << c.file;
    if (c.message.empty()) {
      ASSERT_EQ(fake_.runs.size(), 1u);
      EXPECT_EQ(fake_.runs[0].path, dir_.path() + "/" + c.file);
      EXPECT_EQ(fake_.runs[0].search, "");
    } else {
      EXPECT_EQ(LastMessage(), c.message + " ") << c.file;
    }
  }
}

TEST_F(ViewersTest, AViewerThatFailsOrIsKilledChangesNothing) {
  dir_.Write("README.DOC", "help\r\n");
  for (int exit_code : {1, -1}) {
    fake_.runs.clear();
    fake_.run_result = {true, exit_code};
    std::string before = fake_.ScreenText();
    EXPECT_EQ(RunFeature([] { core::HelpViewer("P - Prin"); }), Ended::kReturned);
    EXPECT_EQ(fake_.runs.size(), 1u);
    EXPECT_EQ(fake_.ScreenText(), before);
  }
}

}  // namespace
