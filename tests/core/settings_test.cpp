// CONFDAT.DAT: the bytes written, the values read back, the damaged and
// hand-edited forms, and a save that fails.
#include "core/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state.h"
#include "tests/support/fake_screen.h"
#include "window/win.h"

namespace {

using core::SettingsRecord;

const std::string kDefaultFile =
    " 14 \r\n 0 \r\n 15 \r\n 1 \r\n 15 \r\n 0 \r\n 11 \r\n 0 \r\n 2 \r\n 1 \r\n 1 \r\n 10 \r\n"
    "none\r\nnone\r\n 10 \r\n 3 \r\n 300 \r\nPHONELIS\r\n";

// The 18 lines of a file with line n (1-based) replaced.
std::string WithLine(int n, const std::string& text) {
  std::vector<std::string> lines;
  std::string rest = kDefaultFile;
  // Cuts off one line at a time at its CR LF. Text after the last line end would be dropped, but
  // kDefaultFile ends with one.
  for (size_t at; (at = rest.find("\r\n")) != std::string::npos; rest = rest.substr(at + 2))
    lines.push_back(rest.substr(0, at));
  // n must be 1 to 18, as the index is not checked.
  lines[n - 1] = text;
  std::string out;
  for (const auto& line : lines) out += line + "\r\n";
  return out;
}

// The first n lines of the default file.
std::string FirstLines(int n) {
  size_t at = 0;
  // The + 2 steps over CR LF, so the next search starts on the next line; n = 0 leaves at on 0 and
  // gives an empty string. n must not pass 18, or find gives npos and the sum wraps round to 1.
  for (int i = 0; i < n; ++i) at = kDefaultFile.find("\r\n", at) + 2;
  return kDefaultFile.substr(0, at);
}

// Every field differs from its default, so a value that is lost, or wrongly kept from before a
// load, shows up in a comparison. The two blanks ending modemSetup would reveal trimming.
SettingsRecord Custom() {
  SettingsRecord s;
  s.linesColor = 9;
  s.screenBackColor = 7;
  s.titleTextColor = 0;
  s.titleBackColor = 4;
  s.normalTextColor = 2;
  s.normalBackColor = 3;
  s.highlightTextColor = 13;
  s.highlightBackColor = 5;
  s.comPort = 4;
  s.logCalls = 2;
  s.dialMethod = 2;
  s.hangupWait = 60;
  s.dialPrefix = "ATDT9,";
  s.modemSetup = "AT&F E0  ";
  s.commandDelay = 0;
  s.speakerVolume = 0;
  s.modemSpeed = 9600;
  return s;
}

TEST(SettingsFile, DefaultsAreWrittenByteForByte) { EXPECT_EQ(core::FormatSettings(SettingsRecord{}), kDefaultFile); }

TEST(SettingsFile, RoundTripKeepsEveryValueAndEveryByte) {
  SettingsRecord s = Custom();
  std::string bytes = core::FormatSettings(s);
  EXPECT_EQ(bytes,
            " 9 \r\n 7 \r\n 0 \r\n 4 \r\n 2 \r\n 3 \r\n 13 \r\n 5 \r\n 4 \r\n 2 \r\n 2 \r\n 60 \r\n"
            "ATDT9,\r\nAT&F E0  \r\n 0 \r\n 0 \r\n 9600 \r\nPHONELIS\r\n");
  SettingsRecord back;
  ASSERT_TRUE(core::ParseSettings(bytes, false, back));
  EXPECT_EQ(back, s);
  EXPECT_EQ(core::FormatSettings(back), bytes);
  // Negative values are kept in BASIC's print form.
  s.hangupWait = -5;
  // The minus sign takes the place of the leading blank: 60 is written as " 60 ", -5 as "-5 ".
  EXPECT_NE(core::FormatSettings(s).find("\r\n-5 \r\n"), std::string::npos);
}

struct ParseCase {
  const char* what;
  std::string bytes;
  bool speed_switch;
  // The modemSpeed in the record before the call.
  long start_speed;
  bool ok;
  SettingsRecord expected;
};

// Defaults with one change. The parameter is a plain function pointer, so the lambdas passed in
// must not capture anything.
SettingsRecord With(void (*change)(SettingsRecord&)) {
  SettingsRecord s;
  change(s);
  return s;
}

TEST(SettingsFile, LoadRulesForNumbersTextsAndSpeed) {
  const SettingsRecord defaults;
  const ParseCase cases[] = {
      {"default file", kDefaultFile, false, 300, true, defaults},
      {"7.5 rounds to 8", WithLine(12, "7.5"), false, 300, true, With([](SettingsRecord& s) { s.hangupWait = 8; })},
      {"6.5 rounds to 6", WithLine(12, " 6.5 "), false, 300, true, With([](SettingsRecord& s) { s.hangupWait = 6; })},
      {"letters read as 0", WithLine(1, "yellow"), false, 300, true, With([](SettingsRecord& s) { s.linesColor = 0; })},
      {"numeric prefix", WithLine(9, " 3 (COM3)"), false, 300, true, With([](SettingsRecord& s) { s.comPort = 3; })},
      {"out-of-menu values as read", WithLine(9, "17"), false, 300, true,
       With([](SettingsRecord& s) { s.comPort = 17; })},
      {"none is empty", WithLine(13, "none"), false, 300, true, defaults},
      {"NONE is kept", WithLine(13, "NONE"), false, 300, true, With([](SettingsRecord& s) { s.dialPrefix = "NONE"; })},
      {"texts as they stand", WithLine(14, "  AT \"X4\"  "), false, 300, true,
       With([](SettingsRecord& s) { s.modemSetup = "  AT \"X4\"  "; })},
      {"empty text line", WithLine(13, ""), false, 300, true, defaults},
      {"overlong text", WithLine(14, std::string(300, 'Z')), false, 300, true,
       With([](SettingsRecord& s) { s.modemSetup = std::string(300, 'Z'); })},
      {"file speed", WithLine(17, " 2400 "), false, 300, true, With([](SettingsRecord& s) { s.modemSpeed = 2400; })},
      {"speed 4800 is 300", WithLine(17, "4800"), false, 1200, true, defaults},
      {"speed 19200 is 300", WithLine(17, "19200"), false, 300, true, defaults},
      {"switch wins over the file", WithLine(17, "2400"), true, 9600, true,
       With([](SettingsRecord& s) { s.modemSpeed = 9600; })},
      {"line 18 not read", WithLine(18, "garbage"), false, 300, true, defaults},
      {"extra lines", kDefaultFile + "more\r\nlines\r\n", false, 300, true, defaults},
      {"17 lines, no line end", FirstLines(16) + " 1200", false, 300, true,
       With([](SettingsRecord& s) { s.modemSpeed = 1200; })},
      {"line feeds only", std::string("14\n0\n15\n1\n15\n0\n11\n0\n2\n1\n1\n10\nnone\nnone\n10\n3\n2400\n"), false, 300,
       true, With([](SettingsRecord& s) { s.modemSpeed = 2400; })},
      {"Ctrl-Z ends the file", FirstLines(10) + "\x1A" + kDefaultFile, false, 300, false, defaults},
  };
  for (const auto& c : cases) {
    // Starting from Custom() means the defaults expected below must come from ParseSettings
    // itself, not from a fresh record.
    SettingsRecord s = Custom();
    s.modemSpeed = c.start_speed;
    EXPECT_EQ(core::ParseSettings(c.bytes, c.speed_switch, s), c.ok) << c.what;
    EXPECT_EQ(s, c.expected) << c.what;
  }
}

TEST(SettingsFile, DamagedFileGivesEveryDefaultAndKeepsTheStartSpeed) {
  // One bad line spoils the whole file: FirstLines(16) holds sixteen good lines, yet none of their
  // values may survive. Length matters only beyond a limit, since the 300-character text above
  // loads while 1025 characters fail.
  const std::string damaged[] = {
      "",
      FirstLines(10),        // cut after line 10
      FirstLines(16),        // line 17 missing
      WithLine(3, "99999"),  // does not fit 16 bits
      WithLine(15, "-40000"),
      WithLine(17, "3000000000"),  // does not fit 32 bits
      WithLine(5, "1e999"),
      std::string(5000, '\xFE'),             // noise, one line
      WithLine(14, std::string(1025, 'Z')),  // longer than any line the program reads
  };
  for (const auto& bytes : damaged) {
    SettingsRecord s = Custom();
    s.modemSpeed = 1200;  // as the command line set it: kept, unchecked
    EXPECT_FALSE(core::ParseSettings(bytes, false, s)) << bytes.substr(0, 30);
    SettingsRecord expected;
    expected.modemSpeed = 1200;
    EXPECT_EQ(s, expected) << bytes.substr(0, 30);
  }
  // Even a speed that no switch gives stays as it was on this path.
  SettingsRecord s;
  // In a file that loads, 4800 would turn into 300; after a failed load the record's own speed is
  // left alone.
  s.modemSpeed = 4800;
  EXPECT_FALSE(core::ParseSettings(FirstLines(3), false, s));
  EXPECT_EQ(s.modemSpeed, 4800);
}

// Shorter names are filled with blanks on the right: BLACK takes five, while LT-MAGENTA already
// has ten characters.
TEST(SettingsFile, ColourNamesAreTenCharactersEach) {
  EXPECT_EQ(core::ColorNames[0], "BLACK     ");
  EXPECT_EQ(core::ColorNames[13], "LT-MAGENTA");
  EXPECT_EQ(core::ColorNames[15], "LT-WHITE  ");
  for (const auto& name : core::ColorNames) EXPECT_EQ(name.size(), 10u) << name;
}

// core::State is global and outlives a test, so Settings goes back to defaults both before and
// after each one. StartupModemFlag starts at 0 so that a test can see LoadSettings set it to 1.
class SettingsOnDisk : public testing_support::FakeScreenTest {
 protected:
  SettingsOnDisk() {
    SetUpWindows();
    core::State.Settings = SettingsRecord{};
    core::State.StartupModemFlag = 0;
  }
  ~SettingsOnDisk() override { core::State.Settings = SettingsRecord{}; }
};

// A missing file is treated like a damaged one: defaults, with the speed from before the load
// kept. Loading does not create the file; only the save does.
TEST_F(SettingsOnDisk, MissingFileGivesDefaultsAndTheFirstSaveCreatesIt) {
  core::State.Settings = Custom();
  core::State.Settings.modemSpeed = 2400;
  core::LoadSettings(true);
  SettingsRecord expected;
  expected.modemSpeed = 2400;
  EXPECT_EQ(core::State.Settings, expected);
  EXPECT_EQ(core::State.StartupModemFlag, 1);
  EXPECT_FALSE(dir_.Exists("CONFDAT.DAT"));
  core::State.Settings.modemSpeed = 300;
  EXPECT_EQ(RunFeature([] { core::SaveSettings(); }), Ended::kReturned);
  EXPECT_EQ(dir_.Read("CONFDAT.DAT"), kDefaultFile);
}

TEST_F(SettingsOnDisk, LowerCaseFileIsReadAndReplaced) {
  dir_.Write("confdat.dat", core::FormatSettings(Custom()));
  core::LoadSettings(false);
  EXPECT_EQ(core::State.Settings, Custom());
  EXPECT_EQ(core::State.StartupModemFlag, 1);
  core::State.Settings.dialPrefix.clear();
  EXPECT_EQ(RunFeature([] { core::SaveSettings(); }), Ended::kReturned);
  // The save went to the file under the name it already had, without adding a second one in upper
  // case.
  EXPECT_FALSE(dir_.Exists("CONFDAT.DAT"));
  EXPECT_NE(dir_.Read("confdat.dat").find(" 60 \r\nnone\r\nAT&F E0  \r\n"), std::string::npos);
  EXPECT_TRUE(core::State.Settings.dialPrefix.empty());  // "none" lives only in the file
}

TEST_F(SettingsOnDisk, FailedSaveKeepsTheOldFileAndTheValues) {
  dir_.Write("CONFDAT.DAT", kDefaultFile);
  core::State.Settings = Custom();
  // An empty text makes the save need its "none", so the check after the failure can tell whether
  // that word leaked into the settings in memory.
  core::State.Settings.dialPrefix.clear();
  fake_.fail_saves = true;
  // A failed save does not return to its caller: it ends in the main loop, so code placed after
  // SaveSettings would not run.
  EXPECT_EQ(RunFeature([] { core::SaveSettings(); }), Ended::kMainLoop);
  EXPECT_EQ(dir_.Read("CONFDAT.DAT"), kDefaultFile);
  EXPECT_TRUE(core::State.Settings.dialPrefix.empty());
  EXPECT_EQ(core::State.Settings.modemSetup, "AT&F E0  ");
  int rows = 0, cols = 0;
  window::WinGetViewSize(1, rows, cols);
  EXPECT_EQ(cols, 34);  // the disk error message ran in window 1
  fake_.fail_saves = false;
  // The same values are saved again without being set anew, which shows that the failure cost the
  // user nothing and that a retry writes the full file.
  EXPECT_EQ(RunFeature([] { core::SaveSettings(); }), Ended::kReturned);
  EXPECT_EQ(dir_.Read("CONFDAT.DAT"), core::FormatSettings(core::State.Settings));
}

}  // namespace
