// Files' character sets into UTF-8: what is UTF-8, what Windows-1252
// makes of the rest, byte-order marks.
#include "contacts/text_encoding.h"

#include <gtest/gtest.h>

namespace {

TEST(TextEncoding, OnlyWellFormedUtf8IsTakenAsUtf8) {
  struct Case {
    std::string bytes;
    bool utf8;
  };
  const Case cases[] = {
      {"plain", true},
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", true},  // é € 😀
      {"\xC0\xAF", false},                             // overlong "/"
      {"\xED\xA0\x80", false},                         // a UTF-16 surrogate
      {"\xF4\x90\x80\x80", false},                     // past U+10FFFF
      {"\xC3", false},                                 // cut short
      {"caf\xE9", false},                              // Windows-1252
  };
  for (const Case& c : cases) EXPECT_EQ(contacts::IsUtf8(c.bytes), c.utf8) << c.bytes;
}

TEST(TextEncoding, FileTextBecomesUtf8) {
  struct Case {
    std::string bytes, utf8;
  };
  const Case cases[] = {
      {"\xEF\xBB\xBF"
       "caf\xC3\xA9",
       "caf\xC3\xA9"},
      {"caf\xE9 \x80 \x93x\x94", "caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D"},
      {"\x81\x8D", "\xC2\x81\xC2\x8D"},  // the bytes Windows-1252 leaves open stay controls
      {std::string("\xFE\xFF\0A\0\xE9\xD8\x3D\xDE\x00", 10), "A\xC3\xA9\xF0\x9F\x98\x80"},
      {std::string("\xFF\xFE"
                   "A\0",
                   4),
       "A"},
  };
  for (const Case& c : cases) EXPECT_EQ(contacts::FileTextToUtf8(c.bytes), c.utf8) << c.bytes;
}

}  // namespace
