// The modem set-up and the setup menu in a real terminal, with a
// pseudo-terminal as the modem on COM2: start-up sends the speaker command,
// the set-up string and "AT"; X, a colour key and S set the modem up again
// and write the changed colour to CONFDAT.DAT.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings.h"
#include "tests/support/directory_records.h"
#include "tests/support/fake_screen.h"
#include "tests/support/pty.h"
#include "tests/support/tmux.h"

namespace {

using testing_support::TmuxPane;

std::vector<std::string> Texts(const std::vector<testing_support::Pty::Line>& lines) {
  std::vector<std::string> out;
  for (const auto& l : lines) out.push_back(l.text);
  return out;
}

TEST(SetupInTerminal, StartUpSetsTheModemUpAndSaveWritesTheColour) {
  testing_support::TempDir dir;
  testing_support::Pty modem;
  modem.StartRecording(false);
  dir.Write("PHONELIS", testing_support::FileOf({testing_support::Record("Ann Able", "555-0101")}));
  core::SettingsRecord settings;
  settings.speakerVolume = 2;
  settings.modemSetup = "ATQ0V1";
  settings.commandDelay = 2;
  dir.Write("CONFDAT.DAT", core::FormatSettings(settings));

  testing_support::TmuxOptions options;
  options.dir = dir.path();
  options.env = {"RINGLORE_COM2=" + modem.slave_path()};
  TmuxPane pane(options);
  std::string capture;
  ASSERT_TRUE(pane.OpenMainScreen(20, &capture)) << capture;
  EXPECT_EQ(Texts(modem.StopRecording()), (std::vector<std::string>{"ATM1L2\r\n", "ATQ0V1\r\n", "AT\r\n"}));

  modem.StartRecording(false);
  pane.SendText("x");
  ASSERT_TRUE(pane.WaitForText("SETUP MENU")) << pane.Capture();
  pane.SendKeys("F2");  // lines colour: yellow to light white
  ASSERT_TRUE(pane.WaitForText("LT-WHITE   ")) << pane.Capture();
  pane.SendText("s");
  ASSERT_TRUE(pane.WaitFor([&](const std::string& c) {
    return c.find("SETUP MENU") == std::string::npos && dir.Read("CONFDAT.DAT").substr(0, 6) == " 15 \r\n";
  })) << pane.Capture();
  EXPECT_EQ(Texts(modem.StopRecording()), (std::vector<std::string>{"ATM1L2\r\n", "ATQ0V1\r\n", "AT\r\n"}));
  settings.linesColor = 15;
  EXPECT_EQ(dir.Read("CONFDAT.DAT"), core::FormatSettings(settings));

  pane.SendKeys("Escape");
  EXPECT_EQ(pane.WaitForExit(5), 0);
}

}  // namespace
