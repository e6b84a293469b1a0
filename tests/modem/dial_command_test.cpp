// What a dial command is given: the phone's form of the number the modem
// would have dialled (the prefix's dial command taken off, the X and "+"
// rules, keypad letters, extensions), its tel: URI, and the command's
// words.
#include "modem/dial_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modem/dial_plan.h"
#include "tests/support/directory_records.h"

namespace {

using Words = std::vector<std::string>;

// Each case goes the whole way a dial takes: PlanDial builds the modem's command, PhoneNumberFor
// reads the number back out of it, and DialString and TelUri write that number in its two forms.
// For "(531) 354-6468" behind "ATDT9," the first form keeps the pause, "9,5313546468", and the URI
// drops it, "tel:95313546468".
TEST(DialCommand, ThePhonesNumberFollowsTheDialPlan) {
  constexpr auto E = modem::DialMode::kEntry, T = modem::DialMode::kTyped, P = modem::DialMode::kTypedWithPrefix;
  struct Case {
    const char* what;
    modem::DialMode mode;
    // A case fills either number or typed: kEntry reads number, and the two keypad modes read
    // typed. The prefix may be set even where the mode or the number must ignore it.
    std::string number, typed, prefix;
    // 1 is tone and 2 is pulse, and it counts only when the prefix is not used. Neither may leave
    // a trace in the phone's number, so PHONE under pulse must lose the P of ATDP and still keep
    // its own: 74663.
    int method;
    std::string dialled, tel;  // "{}" and "{tel}"
  };
  // The extension cases turn on how many digits of the number itself come before the mark.
  // "555-1234x22" has seven, so 22 is an extension; "555-123 x22" has six, so the x becomes the
  // keypad's 9 and gives 555123922. A prefix's 9 does not make up the seventh digit. In
  // "1-800-555-MAX1" seven digits do come first, but the X ends a run of letters and so stays a 9.
  const Case cases[] = {
      {"blanks, brackets and dashes go", E, "(531) 354-6468", "", "", 1, "5313546468", "tel:5313546468"},
      {"the prefix's dial command goes, the rest stays", E, "(531) 354-6468", "", "ATDT9,", 1, "9,5313546468",
       "tel:95313546468"},
      {"a pulse prefix in small letters", E, "531.354.6468", "", "atdp9,", 1, "9,5313546468", "tel:95313546468"},
      {"a prefix without its dial command", E, "531 354 6468", "", "9,", 1, "9,5313546468", "tel:95313546468"},
      {"modem commands before the dial command go", E, "(531) 354-6468", "", "ATM0L1DT9,", 1, "9,5313546468",
       "tel:95313546468"},
      {"a register setting before it goes too", E, "(531) 354-6468", "", "ATS7=30DT9,", 1, "9,5313546468",
       "tel:95313546468"},
      {"an extended command's letter is not the dial command", E, "(531) 354-6468", "", "AT&D2DT9,", 1, "9,5313546468",
       "tel:95313546468"},
      {"wait for the dial tone is a pause, other modifiers go", E, "(531) 354-6468", "", "ATDT9W@!;", 1, "9,5313546468",
       "tel:95313546468"},
      {"letters of the prefix are no keypad letters", E, "555 0101", "", "ATDTR9,", 1, "9,5550101", "tel:95550101"},
      {"an X number ignores the prefix", E, "X(531) 354-6468", "", "ATDT9,", 1, "5313546468", "tel:5313546468"},
      {"pulse dialling without a prefix", E, "555/0101", "", "", 2, "5550101", "tel:5550101"},
      {"letters are keypad digits", E, "1-800-FLOWERS", "", "", 1, "18003569377", "tel:18003569377"},
      {"Q is 7 and Z is 9, as on today's keypads", E, "QZ1", "", "", 1, "791", "tel:791"},
      {"a leading plus stays, a later one goes", E, "+49 (30) 1234+5", "", "", 1, "+493012345", "tel:+493012345"},
      {"a plus number goes without the prefix", E, "+1 555 0101", "", "ATDT9,", 1, "+15550101", "tel:+15550101"},
      {"so does one after leading blanks", E, "   +1 555 0101", "", "ATDT9,", 1, "+15550101", "tel:+15550101"},
      {"star, hash and the pause stay; the URI drops the pause", E, "*31#,555-0101", "", "", 1, "*31#,5550101",
       "tel:*31%235550101"},
      {"a number beginning with P under pulse keeps it", E, "PHONE", "", "", 2, "74663", "tel:74663"},
      {"keypad Enter: never the prefix", T, "", "5552255", "ATDT9,", 1, "5552255", "tel:5552255"},
      {"keypad Tab: with the prefix", P, "", "5552255", "ATDT9,", 1, "9,5552255", "tel:95552255"},
      // Extensions, in every spelling, after a number of 7 digits or more.
      {"ext and a blank", E, "555-1234 ext 22", "", "", 1, "5551234,,22", "tel:5551234;ext=22"},
      {"Ext. with a dot, any case", E, "555-1234 Ext. 22", "", "", 1, "5551234,,22", "tel:5551234;ext=22"},
      {"x right after the number", E, "555-1234x22", "", "", 1, "5551234,,22", "tel:5551234;ext=22"},
      {"X and a blank", E, "555-1234 X 22", "", "", 1, "5551234,,22", "tel:5551234;ext=22"},
      {"RFC 3966's ;ext=", E, "555-1234;ext=22", "", "", 1, "5551234,,22", "tel:5551234;ext=22"},
      {"a hash after a full number", E, "555-1234#22", "", "", 1, "5551234,,22", "tel:5551234;ext=22"},
      {"two pauses after a full number, as {} writes it", E, "555-1234,,22", "", "", 1, "5551234,,22",
       "tel:5551234;ext=22"},
      {"one pause is no extension", E, "555-1234,22", "", "", 1, "5551234,22", "tel:555123422"},
      {"an extension behind the prefix and a plus", E, "+1 531 354 6468 x7", "", "ATDT9,", 1, "+15313546468,,7",
       "tel:+15313546468;ext=7"},
      {"an extension after the prefix", E, "555 1234 ext 22", "", "ATDT9,", 1, "9,5551234,,22", "tel:95551234;ext=22"},
      {"a hash after a short code is no extension", E, "*31#5550101", "", "", 1, "*31#5550101", "tel:*31%235550101"},
      {"x after six digits is a keypad letter", E, "555-123 x22", "", "", 1, "555123922", "tel:555123922"},
      {"the prefix's digits do not make the number full", E, "555-123 x22", "", "ATDT9,", 1, "9,555123922",
       "tel:9555123922"},
      {"x ending a word of letters is a keypad letter", E, "1-800-555-MAX1", "", "", 1, "18005556291",
       "tel:18005556291"},
      {"ext with nothing after it is letters", E, "555-1234 ext", "", "", 1, "5551234398", "tel:5551234398"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An entry's number is taken from a directory record, so the plan gets the field with its
    // trailing blanks, as it would in the program. Typed numbers go in just as they are.
    std::string number = c.mode == E ? testing_support::Record("", c.number).number : c.typed;
    // The last argument asks for the phone's plan. Without it a "+" number would keep the prefix,
    // and the plus cases in the table would fail.
    modem::DialPlan plan = modem::PlanDial(c.mode, number, c.prefix, c.method, true);
    modem::PhoneNumber phone = modem::PhoneNumberFor(plan);
    EXPECT_EQ(modem::DialString(phone), c.dialled) << plan.command;
    EXPECT_EQ(modem::TelUri(phone), c.tel) << plan.command;
  }
}

TEST(DialCommand, APlusNumberKeepsThePrefixForAModem) {
  // A modem cannot dial "+": the dial plan of a modem is the DOS program's.
  std::string field = testing_support::Record("", "+1 555 0101").number;
  EXPECT_EQ(modem::PlanDial(modem::DialMode::kEntry, field, "ATDT9,", 1).command,
            "ATDT9,+1 555 0101" + std::string(19, ' '));
  // The same field, prefix and method, now for a phone: the prefix is left out, so ATDT comes from
  // method 1. The field is still 30 characters, 11 of number and 19 blanks, because the plan does
  // not trim it.
  modem::DialPlan phone = modem::PlanDial(modem::DialMode::kEntry, field, "ATDT9,", 1, true);
  EXPECT_EQ(phone.command, "ATDT+1 555 0101" + std::string(19, ' '));
  // With a prefix in use atLine would hold the prefix and nextLine the number; without one the
  // number moves up to atLine.
  EXPECT_EQ(phone.atLine, "+1 555 0101" + std::string(19, ' '));
  EXPECT_EQ(phone.nextLine, "") << "the window shows no prefix";
}

// ReadPhoneNumber takes free text with no dial plan, prefix or record around it, and hands back
// the extension apart from the number instead of joined to it by pauses.
TEST(DialCommand, ANumberAsAUserWritesIt) {
  struct Case {
    std::string text, number, extension;
  };
  // "ext 5" has no number in front of it, so it is not an extension: e, x and t become 3, 9 and 8,
  // and with the 5 that makes 3985. Empty text gives two empty strings.
  for (const Case& c : {Case{"+1 (531) 354-6468", "+15313546468", ""}, Case{"531-354-6468 ext. 12", "5313546468", "12"},
                        Case{"1-800-FLOWERS", "18003569377", ""}, Case{"", "", ""}, Case{"ext 5", "3985", ""}}) {
    modem::PhoneNumber phone = modem::ReadPhoneNumber(c.text);
    EXPECT_EQ(phone.number, c.number) << c.text;
    EXPECT_EQ(phone.extension, c.extension) << c.text;
  }
}

TEST(DialCommand, ANumberOrTelUriHandedToTheProgram) {
  struct Case {
    std::string given, number, extension;
  };
  // The scheme is matched in either case, separators go, and of the parameters only ext is kept.
  // Escapes are decoded before the number is read, so %2B counts as a leading plus and %23 as a
  // hash. A cut-off escape loses just its percent sign: "555%2" reads as 5552. Text without the
  // scheme follows the rules for a number written by hand, extensions included.
  const Case cases[] = {
      {"tel:+1-531-354-6468", "+15313546468", ""},
      {"TEL:+1.531.354.6468;ext=22", "+15313546468", "22"},
      {"tel:5551234;phone-context=example.com;ext=7", "5551234", "7"},
      {"tel:*31%235550101", "*31#5550101", ""},
      {"tel:%2B1-555-0101", "+15550101", ""},
      {"tel:555%2", "5552", ""},
      {"tel:", "", ""},
      // Not a URI: a number as a user writes it.
      {"(531) 354-6468 ext 12", "5313546468", "12"},
      {"+15313546468,,22", "+15313546468", "22"},
  };
  for (const Case& c : cases) {
    modem::PhoneNumber phone = modem::ReadGivenNumber(c.given);
    EXPECT_EQ(phone.number, c.number) << c.given;
    EXPECT_EQ(phone.extension, c.extension) << c.given;
  }
}

TEST(DialCommand, TheNumberGoesIntoTheWords) {
  // The hash makes the two placeholders tell apart: {} must give it as it is, while {tel} must
  // give %23, since a bare hash would begin a URI's fragment.
  const modem::PhoneNumber phone{"555#1", ""};
  struct Case {
    std::string line;
    Words want;
  };
  // Blanks split the line into words, and quotes hold a word together and are then removed.
  // Placeholders are filled wherever they stand in a word, as often as they occur. If the line has
  // none, the number is added as the last word, so "dial" works by itself; a blank line gives no
  // words at all, not even the number.
  const Case cases[] = {
      {"dial", {"dial", "555#1"}},
      {"xdg-open {tel}", {"xdg-open", "tel:555%231"}},
      {"adb shell am start -a android.intent.action.CALL -d {tel}",
       {"adb", "shell", "am", "start", "-a", "android.intent.action.CALL", "-d", "tel:555%231"}},
      {"call --number={} 'uri {tel}' {}{}", {"call", "--number=555#1", "uri tel:555%231", "555#1555#1"}},
      {"'my dialer' -n", {"my dialer", "-n", "555#1"}},
      {"  ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(modem::DialCommandWords(c.line, phone), c.want) << c.line;
  // The extension travels with both placeholders, after two pauses in {} and as ;ext= in {tel}.
  // The parentheses round Words{...} are needed because the macro would otherwise split its
  // arguments at the commas inside the braces.
  EXPECT_EQ(modem::DialCommandWords("call {} {tel}", {"5551234", "22"}),
            (Words{"call", "5551234,,22", "tel:5551234;ext=22"}));
  // The hang-up command gets the number only where it asks for it, and
  // before any dial (no number) the words that ask for it are left out.
  EXPECT_EQ(modem::DialCommandWords("adb shell input keyevent KEYCODE_ENDCALL", {"555", ""}, false),
            (Words{"adb", "shell", "input", "keyevent", "KEYCODE_ENDCALL"}));
  EXPECT_EQ(modem::DialCommandWords("end {}", {"555", ""}, false), (Words{"end", "555"}));
  // The whole word goes, not just the placeholder, so the command is not left with a bare
  // "--call=". Words that ask for nothing stay, in their order.
  EXPECT_EQ(modem::DialCommandWords("end --call={} {tel} now", {}, false), (Words{"end", "now"}));
}

}  // namespace
