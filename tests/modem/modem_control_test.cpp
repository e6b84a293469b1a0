// The modem conversations against the recording serial port: the bytes of
// every set-up form, the waits between them on the virtual clock, what
// follows a set-up, the hang-up of a dial, and every failure ending in the
// modem message and the setup menu.
#include "modem/modem_control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings.h"
#include "core/state.h"
#include "modem/modem.h"
#include "modem/serial_line.h"
#include "tests/support/fake_screen.h"
#include "window/dialog.h"
#include "window/win.h"

namespace {

using platform::SerialError;

constexpr double kUnitMs = 25.0 / 31.5;
const std::string kNotResponding = "  The Modem Is Not Responding.  Use Configure To Set Another COM Port.";

class ModemControl : public testing_support::FakeScreenTest {
 protected:
  ModemControl() {
    SetUpWindows();
    core::State.Settings = core::SettingsRecord{};
    core::State.NoModem = 0;
    core::State.ForcedIrq = 0;
  }
  ~ModemControl() override {
    core::State.Settings = core::SettingsRecord{};
    core::State.NoModem = 0;
    core::State.ForcedIrq = 0;
  }

  Ended SetUp(modem::AfterSetUp action, bool hangUpOnly = false) {
    return RunFeature([&] { modem::ModemSetUp(action, hangUpOnly); });
  }
  // Times of the sends and of the end, in retrace units from the start.
  std::vector<double> Marks(double start_ms = 0) const {
    std::vector<double> marks;
    for (double t : fake_.serial.send_times) marks.push_back((t - start_ms) / kUnitMs);
    marks.push_back((fake_.ElapsedMs() - start_ms) / kUnitMs);
    return marks;
  }
  // Code page 437 characters of a stretch of a row.
  std::string Text(int row, int col, int length) const {
    std::string out;
    for (int c = col; c < col + length; ++c) out += static_cast<char>(fake_.CharAt(row, c));
    return out;
  }
  // What window 1 showed last, seen by showing it again.
  std::string Window1Row(int row, int col, int length) {
    window::WinHide(1, 0);
    window::WinRefresh();
    return Text(row, col, length);
  }

  platform::FakeSerial& serial() { return fake_.serial; }
};

void ExpectMarks(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << "mark " << i;
}

TEST_F(ModemControl, FullSetUpSendsThreeLinesWithTheirWaits) {
  const struct {
    int volume;
    std::string setup;
    std::string sent;
  } cases[] = {
      {0, "", "ATM0\r\n\r\nAT\r\n"},
      {2, "", "ATM1L2\r\n\r\nAT\r\n"},
      {3, "AT&F E0 S0=0", "ATM1L3\r\nAT&F E0 S0=0\r\nAT\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sent);
    serial() = platform::FakeSerial{};
    serial().clock = [this] { return fake_.ElapsedMs(); };
    double start = fake_.ElapsedMs();
    core::State.Settings.speakerVolume = c.volume;
    core::State.Settings.modemSetup = c.setup;
    EXPECT_EQ(SetUp(modem::AfterSetUp::kFirstPass), Ended::kReturned);
    EXPECT_EQ(serial().sent, c.sent);
    ExpectMarks(Marks(start), {300, 750, 1200, 1500});
    // DTR drops once, at the end, and the port closes.
    ASSERT_EQ(serial().dtr_changes.size(), 1u);
    EXPECT_NEAR((serial().dtr_changes[0].at_ms - start) / kUnitMs, 1500, 1e-6);
    EXPECT_FALSE(serial().dtr);
    EXPECT_FALSE(serial().IsOpen());
    EXPECT_EQ(serial().opens, 1);
    EXPECT_EQ(serial().closes, 1);
  }
}

TEST_F(ModemControl, OpensThePortOfTheSettings) {
  core::State.Settings.comPort = 4;
  core::State.Settings.modemSpeed = 2400;
  core::State.ForcedIrq = 5;
  EXPECT_EQ(SetUp(modem::AfterSetUp::kMainLoop), Ended::kMainLoop);
  EXPECT_EQ(serial().last_port, 4);
  EXPECT_EQ(serial().last_irq, 5);
  EXPECT_EQ(serial().last_speed, 2400);
}

TEST_F(ModemControl, TheWaitsFollowTheCommandDelay) {
  const struct {
    int delay;
    std::vector<double> marks;
  } cases[] = {
      {0, {0, 0, 0, 0}},
      {1, {30, 75, 120, 150}},
      {99, {2970, 7425, 11880, 14850}},
      {-3, {0, 0, 0, 0}},  // a negative delay waits nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.delay);
    serial().send_times.clear();
    double start = fake_.ElapsedMs();
    core::State.Settings.commandDelay = c.delay;
    EXPECT_EQ(SetUp(modem::AfterSetUp::kFirstPass), Ended::kReturned);
    ExpectMarks(Marks(start), c.marks);
  }
}

TEST_F(ModemControl, HangUpKeySendsOnlyAT) {
  EXPECT_EQ(SetUp(modem::AfterSetUp::kMainLoop, true), Ended::kMainLoop);
  EXPECT_EQ(serial().sent, "AT\r\n");
  ExpectMarks(Marks(), {300, 600});
  EXPECT_FALSE(serial().dtr);
  EXPECT_FALSE(serial().IsOpen());
  // The flag belongs to that one run: the next set-up is a full one.
  serial().sent.clear();
  EXPECT_EQ(SetUp(modem::AfterSetUp::kMainLoop), Ended::kMainLoop);
  EXPECT_EQ(serial().sent, "ATM1L3\r\n\r\nAT\r\n");
}

TEST_F(ModemControl, WithoutAModemNothingIsSentAndTheDialogsGo) {
  core::State.NoModem = 1;
  const struct {
    modem::AfterSetUp action;
    bool hangUpOnly;
    Ended ended;
  } cases[] = {
      {modem::AfterSetUp::kFirstPass, false, Ended::kReturned},
      {modem::AfterSetUp::kMainLoop, false, Ended::kMainLoop},
      {modem::AfterSetUp::kMainLoop, true, Ended::kMainLoop},
  };
  for (const auto& c : cases) {
    modem::ShowModemStartMessage();
    ASSERT_EQ(Text(8, 18, 35), " Ringlore Is Setting Up The Modem. ");
    EXPECT_EQ(SetUp(c.action, c.hangUpOnly), c.ended);
    EXPECT_NE(Text(8, 18, 35), " Ringlore Is Setting Up The Modem. ");
  }
  EXPECT_EQ(serial().opens, 0);
  EXPECT_EQ(serial().sent, "");
  EXPECT_EQ(fake_.ElapsedMs(), 0);
}

TEST_F(ModemControl, TheStartMessageStaysWhileTheModemIsSetUp) {
  modem::ShowModemStartMessage();
  std::string during;
  serial().on_send = [&](const std::string&) { during += Text(8, 18, 35) + "|"; };
  EXPECT_EQ(SetUp(modem::AfterSetUp::kFirstPass), Ended::kReturned);
  EXPECT_EQ(during,
            " Ringlore Is Setting Up The Modem. | Ringlore Is Setting Up The Modem. |"
            " Ringlore Is Setting Up The Modem. |");
  // The main loop hides it afterwards, not the set-up.
  EXPECT_EQ(Text(8, 18, 35), " Ringlore Is Setting Up The Modem. ");
}

TEST_F(ModemControl, StartMessageLayout) {
  modem::ShowModemStartMessage();
  // A double frame in yellow around one row of 43 columns, text in white.
  EXPECT_EQ(fake_.CharAt(7, 17), 0xC9);
  EXPECT_EQ(fake_.CharAt(7, 61), 0xBB);
  EXPECT_EQ(fake_.CharAt(9, 17), 0xC8);
  EXPECT_EQ(fake_.AttrAt(7, 17), 0x0E);
  EXPECT_EQ(fake_.CharAt(8, 17), 0xBA);
  EXPECT_EQ(Text(8, 18, 43), " Ringlore Is Setting Up The Modem.         ");
  EXPECT_EQ(fake_.AttrAt(8, 18), 0x0F);
}

TEST_F(ModemControl, SaveWritesTheFileOnlyAfterTheSetUp) {
  core::State.Settings.modemSetup = "ATS7=45";
  bool file_during_setup = false;
  serial().on_send = [&](const std::string&) { file_during_setup |= dir_.Exists("CONFDAT.DAT"); };
  // The setup menu's window 1 as Save leaves it.
  window::State.DlgWindow = 1;
  window::State.DlgRow = 2;
  window::State.DlgCol = 2;
  window::State.DlgWidth = 60;
  window::State.DlgHeight = 20;
  window::OpenDialog();
  window::WinLocate(1, 8, 17);
  window::WinPrint(1, "Saving CONFDAT.DAT");
  window::ScreenUpdate();
  ASSERT_NE(fake_.ScreenText().find("Saving CONFDAT.DAT"), std::string::npos);
  EXPECT_EQ(SetUp(modem::AfterSetUp::kSaveSettings), Ended::kMainLoop);
  EXPECT_EQ(serial().sent, "ATM1L3\r\nATS7=45\r\nAT\r\n");
  EXPECT_FALSE(file_during_setup);
  EXPECT_EQ(dir_.Read("CONFDAT.DAT"), core::FormatSettings(core::State.Settings));
  EXPECT_EQ(fake_.ScreenText().find("Saving CONFDAT.DAT"), std::string::npos);
}

TEST_F(ModemControl, EveryFailureEndsInTheSetupMenuAfterTheMessage) {
  const struct {
    const char* what;
    SerialError open_error;
    SerialError send_error;
    int fail_after_sends;  // sends that succeed before send_error applies
    std::string sent;
  } cases[] = {
      {"no device", SerialError::kNoDevice, SerialError::kNone, 0, ""},
      {"no permission", SerialError::kNoPermission, SerialError::kNone, 0, ""},
      {"busy", SerialError::kBusy, SerialError::kNone, 0, ""},
      {"not serial", SerialError::kNotSerial, SerialError::kNone, 0, ""},
      {"bad port", SerialError::kBadPort, SerialError::kNone, 0, ""},
      {"write timeout", SerialError::kNone, SerialError::kTimeout, 0, ""},
      {"gone mid-conversation", SerialError::kNone, SerialError::kGone, 1, "ATM1L3\r\n"},
      {"gone before AT", SerialError::kNone, SerialError::kGone, 2, "ATM1L3\r\n\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    serial() = platform::FakeSerial{};
    serial().open_error = c.open_error;
    int sends = 0;
    serial().on_send = [&](const std::string&) {
      if (++sends == c.fail_after_sends) serial().send_error = c.send_error;
    };
    if (c.fail_after_sends == 0) serial().send_error = c.send_error;
    double start = fake_.ElapsedMs();
    EXPECT_EQ(SetUp(modem::AfterSetUp::kFirstPass), Ended::kSetupMenu);
    EXPECT_EQ(serial().sent, c.sent);
    EXPECT_FALSE(serial().IsOpen());
    EXPECT_EQ(serial().closes, serial().opens);
    // The message held 3000 units, after whatever waits came before.
    EXPECT_GE((fake_.ElapsedMs() - start) / kUnitMs, 3000 - 1e-6);
    EXPECT_EQ(Window1Row(8, 4, 72), kNotResponding + "  ");
    EXPECT_EQ(fake_.AttrAt(7, 3), 0x0C);  // the frame in light red
    window::HideDialogs();
  }
}

TEST_F(ModemControl, TheMessageComesAfterThePortIsClosed) {
  serial().send_error = SerialError::kTimeout;
  EXPECT_EQ(SetUp(modem::AfterSetUp::kMainLoop), Ended::kSetupMenu);
  // Closed at once, then the message alone takes its 3000 units.
  ExpectMarks(Marks(), {3300});
  EXPECT_EQ(serial().closes, 1);
  EXPECT_EQ(fake_.ScreenText().find("Not Responding"), std::string::npos);
}

TEST_F(ModemControl, ACommandDelayBeyondSixteenBitsIsAModemError) {
  const struct {
    int delay;
    Ended ended;
    std::string sent;
  } cases[] = {
      {728, Ended::kReturned, "ATM1L3\r\n\r\nAT\r\n"},  // 728 x 45 = 32760
      {729, Ended::kSetupMenu, "ATM1L3\r\n"},           // 729 x 45 = 32805
      {-729, Ended::kSetupMenu, "ATM1L3\r\n"},
      {1093, Ended::kSetupMenu, ""},  // 1093 x 30 = 32790
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.delay);
    serial().sent.clear();
    core::State.Settings.commandDelay = c.delay;
    EXPECT_EQ(SetUp(modem::AfterSetUp::kFirstPass), c.ended);
    EXPECT_EQ(serial().sent, c.sent);
    EXPECT_FALSE(serial().IsOpen());
  }
}

class HangUp : public ModemControl {
 protected:
  HangUp() {
    // The dial window as the dialer leaves it, with the line talking.
    window::OpenDialogAt(
        {.window = 1, .col = 10, .row = 5, .width = 40, .height = 14, .frame_color = 14, .text_color = 15});
    window::WinPrint(1, "Now Dialing: Ann Able");
    window::ScreenUpdate();
    EXPECT_EQ(modem::BeginTalk(), SerialError::kNone);
  }
};

TEST_F(HangUp, SaysSoSendsATAndDropsTheLine) {
  modem::HangUpModem();
  EXPECT_EQ(serial().sent, "AT\r\n");
  ExpectMarks(Marks(), {0, 750});
  // DTR goes down after the first wait and once more after the second.
  ASSERT_EQ(serial().dtr_changes.size(), 2u);
  EXPECT_NEAR(serial().dtr_changes[0].at_ms / kUnitMs, 300, 1e-6);
  EXPECT_NEAR(serial().dtr_changes[1].at_ms / kUnitMs, 750, 1e-6);
  EXPECT_FALSE(serial().dtr_changes[0].on || serial().dtr_changes[1].on);
  EXPECT_FALSE(serial().dtr);
  EXPECT_FALSE(serial().IsOpen());
  // The dial window was cleared and the text shown at once, blinking.
  EXPECT_EQ(Text(5 + 7, 10 + 11, 17), "Hanging Up Modem!");
  EXPECT_EQ(fake_.AttrAt(12, 21), 0x8F);
  EXPECT_EQ(fake_.ScreenText().find("Now Dialing"), std::string::npos);
}

TEST_F(HangUp, AFailingPortStillEndsTheConversation) {
  // The dial is over by now: the hang-up takes no failure as the modem's,
  // goes on, closes the port and returns to the dialer.
  serial().send_error = SerialError::kGone;
  EXPECT_EQ(RunFeature([] { modem::HangUpModem(); }), Ended::kReturned);
  EXPECT_FALSE(serial().IsOpen());
}

}  // namespace
