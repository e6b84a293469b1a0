// The command line's switches: found anywhere, in either case, the later
// overriding the earlier, /Ix with its number, the speed switches, and the
// usage text for a line without a recognised switch.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "app/startup.h"
#include "core/run_options.h"

namespace {

using namespace std::string_literals;

struct Case {
  std::string line;
  bool usage;
  int mono, no_modem, snow, irq;
  long speed;
  bool speed_given;
};

void PrintTo(const Case& c, std::ostream* os) { *os << "command line \"" << c.line << "\""; }

class CommandLineTable : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineTable, Switches) {
  const Case& c = GetParam();
  core::CommandLine cl = core::ParseCommandLine(c.line);
  EXPECT_EQ(cl.usage, c.usage);
  EXPECT_EQ(cl.mono, c.mono);
  EXPECT_EQ(cl.no_modem, c.no_modem);
  EXPECT_EQ(cl.snow, c.snow);
  EXPECT_EQ(cl.irq, c.irq);
  EXPECT_EQ(cl.speed, c.speed);
  EXPECT_EQ(cl.speed_given, c.speed_given);
}

//                       line               usage  mono modem snow irq speed given
const Case kCases[] = {
    {"", false, -1, 0, 0, 0, 300, false},     // the defaults
    {"   ", false, -1, 0, 0, 0, 300, false},  // blanks alone are an empty line
    {"/M", false, 1, 0, 0, 0, 300, false},
    {"/m", false, 1, 0, 0, 0, 300, false},
    {"/c", false, 0, 0, 0, 0, 300, false},
    {"/C/M", false, 1, 0, 0, 0, 300, false},  // the later one wins
    {"/M/C", false, 0, 0, 0, 0, 300, false},
    {"/c /m", false, 1, 0, 0, 0, 300, false},
    {"/C/N", false, 0, 1, 0, 0, 300, false},
    {"  /n", false, -1, 1, 0, 0, 300, false},
    {"word/Sword", false, -1, 0, 1, 0, 300, false},  // found inside a word
    {"/X", true, -1, 0, 0, 0, 300, false},
    {"hello there", true, -1, 0, 0, 0, 300, false},
    {"/4800", true, -1, 0, 0, 0, 300, false},
    {"/120", true, -1, 0, 0, 0, 300, false},
    {"/I", false, -1, 0, 0, 0, 300, false},  // no number: 0, and starts normally
    {"/I5", false, -1, 0, 0, 5, 300, false},
    {"/i9", false, -1, 0, 0, 9, 300, false},
    {"/I12", false, -1, 0, 0, 12, 300, false},
    {"/I123", false, -1, 0, 0, 12, 300, false},  // two characters only
    {"/I 7", false, -1, 0, 0, 7, 300, false},    // blanks are skipped
    {"/I  7", false, -1, 0, 0, 0, 300, false},   // ...but still count as the two
    {"/I-3", false, -1, 0, 0, -3, 300, false},
    {"/I4.", false, -1, 0, 0, 4, 300, false},
    {"/I.6", false, -1, 0, 0, 1, 300, false},  // to the nearest integer
    {"/IX", false, -1, 0, 0, 0, 300, false},
    {"/I5/I", false, -1, 0, 0, 0, 300, false},  // the later /I wins
    {"/300", false, -1, 0, 0, 0, 300, true},
    {"/1200", false, -1, 0, 0, 0, 1200, true},
    {"/2400", false, -1, 0, 0, 0, 2400, true},
    {"/9600", false, -1, 0, 0, 0, 9600, true},
    {"/3000", false, -1, 0, 0, 0, 300, true},  // more digits still count
    {"/12000", false, -1, 0, 0, 0, 1200, true},
    {"/9600 /1200", false, -1, 0, 0, 0, 1200, true},
    {"/2400/m/n", false, 1, 1, 0, 0, 2400, true},
    {"/N\r/M", false, -1, 1, 0, 0, 300, false},   // the line ends at a carriage return
    {"/N\0/M"s, false, -1, 1, 0, 0, 300, false},  // ...or at a NUL
    {"\r/M", false, -1, 0, 0, 0, 300, false},
};

INSTANTIATE_TEST_SUITE_P(Lines, CommandLineTable, ::testing::ValuesIn(kCases));

TEST(UsageTextTest, ThreeLinesEachWithALineEnd) {
  EXPECT_EQ(std::string(core::kUsageText),
            "Type RLORE /C for color, RLORE /M for monochrome, or RLORE /N for no modem.\r\n"
            "Type RLORE /S to disable snow on CGA's, RLORE /Ix (x is an IRQ# to force.)\r\n"
            "Set modem speed with /300, /1200, /2400, /9600.  Default is /300 for 300BPS.\r\n");
}

}  // namespace
