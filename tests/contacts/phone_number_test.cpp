// Extensions in all their spellings written one way, and the numbers a
// contact gives twice.
#include "contacts/phone_number.h"

#include <gtest/gtest.h>

namespace {

TEST(PhoneNumber, AnExtensionIsWrittenAfterABlankAndX) {
  struct Case {
    const char* written;
    // An already marked number such as "555-1234 x22" must come back unchanged, so marking it a
    // second time does no harm.
    const char* kept;
  };
  // What precedes the mark decides: "555-1234x22" has a digit before the x and is split,
  // "555-BOX22" has a letter there and stays whole.
  const Case cases[] = {
      {"+1-418-656-9254;ext=102", "+1-418-656-9254 x102"},
      {"+1-418-656-9254;EXT=102", "+1-418-656-9254 x102"},
      {"555-1234 x22", "555-1234 x22"},
      {"555-1234 X22", "555-1234 x22"},
      {"555-1234x22", "555-1234 x22"},
      {"555-1234 ext 22", "555-1234 x22"},
      {"555-1234 ext. 22", "555-1234 x22"},
      {"555-1234 Ext.22", "555-1234 x22"},
      {"(425) 555-0100 extension 7", "(425) 555-0100 x7"},
      {"555-1234 ext: 22 ", "555-1234 x22"},
      // No extension: letters of the keypad, a bare word, nothing after it.
      {"1-800-FLOWERS", "1-800-FLOWERS"},
      {"555-BOX22", "555-BOX22"},
      {"x22", "x22"},
      {"X5551234", "X5551234"},
      {"555-1234 x", "555-1234 x"},
      {";ext=5", ";ext=5"},
      {"555 0100", "555 0100"},
  };
  for (const Case& c : cases) EXPECT_EQ(contacts::MarkedExtension(c.written), c.kept) << c.written;
}

TEST(PhoneNumber, ATelUriGivesItsNumberAndExtension) {
  // The extension keeps its ";ext=" spelling here; MarkedExtension is what turns that form into a
  // blank and x.
  EXPECT_EQ(contacts::TelUriNumber("+1-555-555-5555;ext=5555"), "+1-555-555-5555;ext=5555");
  // Parameters other than the extension are dropped.
  EXPECT_EQ(contacts::TelUriNumber("7042;phone-context=example.com"), "7042");
  EXPECT_EQ(contacts::TelUriNumber("*61%23"), "*61#");
  // A percent escape needs two hex digits, so this cut one stays as written.
  EXPECT_EQ(contacts::TelUriNumber("%2"), "%2");
}

TEST(PhoneNumber, NumbersAreTheSameWhateverTheirPunctuation) {
  EXPECT_EQ(contacts::NumberKey("+49 (30) 555-0101"), contacts::NumberKey("+4930 5550101"));
  // The leading plus counts, unlike blanks, brackets and hyphens.
  EXPECT_NE(contacts::NumberKey("+49 30 555 0101"), contacts::NumberKey("49 30 555 0101"));
  EXPECT_EQ(contacts::NumberKey("1-800-flowers"), contacts::NumberKey("1800 FLOWERS"));
  // Two extensions behind one number must not pass for duplicates.
  EXPECT_NE(contacts::NumberKey("555 0100 x2"), contacts::NumberKey("555 0100"));
}

}  // namespace
