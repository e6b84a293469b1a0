// Contact text into the bytes PHONELIS holds, by the screen's table.
#include "contacts/utf8_to_cp437.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8ToCp437, KeepsWhatCodePage437HasAndReplacesTheRest) {
  struct Case {
    const char* utf8;
    std::string cp437;
  };
  const Case cases[] = {
      {"plain ASCII ~!", "plain ASCII ~!"},
      {"\xC3\xA9\xC3\xB6\xC3\x9F\xC2\xA3\xC3\x87\xC2\xBD", "\x82\x94\xE1\x9C\x80\xAB"},  // é ö ß £ Ç ½
      {"\xC5\x82\xC3\xB8\xC3\x98\xC5\x9A\xE1\xBA\xBF", "loOSe"},                         // ł ø Ø Ś ế
      {"e\xCC\x81 a\xCC\x8A n\xCC\x83 z\xCC\x8C q\xCC\x81", "\x82 \x86 \xA4 z q"},       // decomposed
      {"\xE2\x80\x9CHi\xE2\x80\x9D \xE2\x80\x93 \xE2\x80\xA6", "'Hi' - ."},              // “Hi” – …
      {"say \"x\"", "say 'x'"},
      {"a\tb\r\nc\nd\re\x7F"
       "f",
       "a b c d e f"},
      {"\xE2\x98\xBA \xF0\x9F\x98\x80 \xD0\x96", "? ? ?"},          // ☺ is a control's glyph; 😀; Ж
      {"\xCF\x80\xE2\x88\x9E\xC2\xA0\xE2\x80\x8B!", "\xE3\xEC !"},  // π ∞, no-break space, zero width
      {"bad \xFF\xC3 bytes", "bad ?? bytes"},
  };
  for (const Case& c : cases) EXPECT_EQ(contacts::Utf8ToCp437(c.utf8), c.cp437) << c.utf8;
}

}  // namespace
