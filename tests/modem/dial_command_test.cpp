// What a dial command is given: the phone's form of the number the modem
// would have dialled (the prefix's dial command taken off, the X rule,
// keypad letters), its tel: URI, and the command's words.
#include "modem/dial_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modem/dial_plan.h"
#include "tests/support/directory_records.h"

namespace {

using Words = std::vector<std::string>;

TEST(DialCommand, ThePhonesNumberFollowsTheDialPlan) {
  constexpr auto E = modem::DialMode::kEntry, T = modem::DialMode::kTyped, P = modem::DialMode::kTypedWithPrefix;
  struct Case {
    const char* what;
    modem::DialMode mode;
    std::string number, typed, prefix;
    int method;
    std::string want;
  };
  const Case cases[] = {
      {"blanks, brackets and dashes go", E, "(531) 354-6468", "", "", 1, "5313546468"},
      {"the prefix's dial command goes, the rest stays", E, "(531) 354-6468", "", "ATDT9,", 1, "9,5313546468"},
      {"a pulse prefix in small letters", E, "531.354.6468", "", "atdp9,", 1, "9,5313546468"},
      {"a prefix without its dial command", E, "531 354 6468", "", "9,", 1, "9,5313546468"},
      {"modem commands before the dial command go", E, "(531) 354-6468", "", "ATM0L1DT9,", 1, "9,5313546468"},
      {"a register setting before it goes too", E, "(531) 354-6468", "", "ATS7=30DT9,", 1, "9,5313546468"},
      {"an extended command's letter is not the dial command", E, "(531) 354-6468", "", "AT&D2DT9,", 1, "9,5313546468"},
      {"wait for the dial tone is a pause, other modifiers go", E, "(531) 354-6468", "", "ATDT9W@!;", 1,
       "9,5313546468"},
      {"letters of the prefix are no keypad letters", E, "555 0101", "", "ATDTR9,", 1, "9,5550101"},
      {"an X number ignores the prefix", E, "X(531) 354-6468", "", "ATDT9,", 1, "5313546468"},
      {"pulse dialling without a prefix", E, "555/0101", "", "", 2, "5550101"},
      {"letters are keypad digits", E, "1-800-FLOWERS", "", "", 1, "18003569377"},
      {"a leading plus stays, a later one goes", E, "+49 (30) 1234+5", "", "", 1, "+493012345"},
      {"after the prefix a plus is no longer leading", E, "+1 555 0101", "", "ATDT9,", 1, "9,15550101"},
      {"star, hash and the pause stay", E, "*31#,555-0101", "", "", 1, "*31#,5550101"},
      {"a number beginning with P under pulse keeps it", E, "PHONE", "", "", 2, "74663"},
      {"keypad Enter: never the prefix", T, "", "5552255", "ATDT9,", 1, "5552255"},
      {"keypad Tab: with the prefix", P, "", "5552255", "ATDT9,", 1, "9,5552255"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string number = c.mode == E ? testing_support::Record("", c.number).substr(21, 30) : c.typed;
    modem::DialPlan plan = modem::PlanDial(c.mode, number, c.prefix, c.method);
    EXPECT_EQ(modem::PhoneNumber(plan), c.want) << plan.command;
  }
}

TEST(DialCommand, TelUriEscapesTheHash) {
  EXPECT_EQ(modem::TelUri("5313546468"), "tel:5313546468");
  EXPECT_EQ(modem::TelUri("+4930123"), "tel:+4930123");
  EXPECT_EQ(modem::TelUri("*31#5550101"), "tel:*31%235550101");
}

TEST(DialCommand, TheNumberGoesIntoTheWords) {
  struct Case {
    std::string line;
    Words want;
  };
  const Case cases[] = {
      {"dial", {"dial", "555#1"}},
      {"xdg-open {tel}", {"xdg-open", "tel:555%231"}},
      {"adb shell am start -a android.intent.action.CALL -d {tel}",
       {"adb", "shell", "am", "start", "-a", "android.intent.action.CALL", "-d", "tel:555%231"}},
      {"call --number={} 'uri {tel}' {}{}", {"call", "--number=555#1", "uri tel:555%231", "555#1555#1"}},
      {"'my dialer' -n", {"my dialer", "-n", "555#1"}},
      {"  ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(modem::DialCommandWords(c.line, "555#1"), c.want) << c.line;
  // The hang-up command gets the number only where it asks for it.
  EXPECT_EQ(modem::DialCommandWords("adb shell input keyevent KEYCODE_ENDCALL", "555", false),
            (Words{"adb", "shell", "input", "keyevent", "KEYCODE_ENDCALL"}));
  EXPECT_EQ(modem::DialCommandWords("end {}", "555", false), (Words{"end", "555"}));
}

}  // namespace
