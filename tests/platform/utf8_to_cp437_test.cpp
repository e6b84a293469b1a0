// Contact text into the bytes PHONELIS holds: the screen's table for what
// code page 437 has, ICU for names in other scripts and for what is left.
#include "platform/utf8_to_cp437.h"

#include <gtest/gtest.h>

namespace {

using platform::TextOrigin;

TEST(Utf8ToCp437, KeepsWhatCodePage437HasAndReplacesTheRest) {
  struct Case {
    const char* utf8;
    std::string cp437;
  };
  const Case cases[] = {
      {"plain ASCII ~!", "plain ASCII ~!"},
      {"\xC3\xA9\xC3\xB6\xC3\x9F\xC2\xA3\xC3\x87\xC2\xBD\xC3\xB1\xC3\xBC",
       "\x82\x94\xE1\x9C\x80\xAB\xA4\x81"},                                         // é ö ß £ Ç ½ ñ ü
      {"\xC5\x82\xC3\xB8\xC3\x98\xC5\x9A\xE1\xBA\xBF", "loOSe"},                    // ł ø Ø Ś ế
      {"e\xCC\x81 a\xCC\x8A n\xCC\x83 z\xCC\x8C q\xCC\x81", "\x82 \x86 \xA4 z q"},  // decomposed
      {"\xE2\x80\x9CHi\xE2\x80\x9D \xE2\x80\x93 \xC2\xB4", "'Hi' - '"},             // “Hi” – ´
      {"say \"x\"", "say 'x'"},
      {"a\tb\r\nc\nd\re\x7F"
       "f",
       "a b c d e f"},
      // The glyphs of codes 1 to 31 and 127 come back as their codes; the
      // no-break space of code 255 is a blank.
      {"\xE2\x98\xBA\xE2\x99\xAA\xE2\x8C\x82\xE2\x86\x90\xE2\x96\xBC \xC2\xA0!", "\x01\x0D\x7F\x1B\x1F  !"},
      {"\xE2\x88\x9E \xE2\x80\x8B\xE2\x82\xAC\xC2\xB5", "\xEC E\xE6"},  // ∞, zero width, €, µ (a sign)
      {"\xF0\x9F\x98\x80 \xC9\x99", "? ?"},                             // 😀, ə
      {"bad \xFF\xC3 bytes", "bad ?? bytes"},
  };
  for (const Case& c : cases) {
    platform::Cp437Text got = platform::Utf8ToCp437(c.utf8);
    EXPECT_EQ(got.bytes, c.cp437) << c.utf8;
    EXPECT_FALSE(got.transliterated) << c.utf8;
  }
}

TEST(Utf8ToCp437, OtherScriptsBecomeLatinLettersAndNeverMix) {
  struct Case {
    const char* utf8;
    std::string cp437;
  };
  const Case cases[] = {
      {"Петрова, Ольга", "Petrova, Ol'ga"},
      // Greek: letters the code page has as signs (ω, ί) are no exception.
      {"Νίκος Αντωνίου", "N\xA1kos Anton\xA1ou"},
      {"π Σ α", "p S a"},
      {"Müller Иван", "M\x81ller Ivan"},
      {"דוד כהן", "Dwd Khn"},
      {"김철수", "Gimcheolsu"},
      {"やまだ たろう", "Yamada Tarou"},
  };
  for (const Case& c : cases) {
    platform::Cp437Text got = platform::Utf8ToCp437(c.utf8);
    EXPECT_EQ(got.bytes, c.cp437) << c.utf8;
    EXPECT_TRUE(got.transliterated) << c.utf8;
  }
  // Two Japanese names written in kanji stay two names, in Latin letters
  // (ICU reads Han by its Mandarin sounds: "Shān Tián").
  std::string yamada = platform::Utf8ToCp437("山田 太郎").bytes, sato = platform::Utf8ToCp437("佐藤 花子").bytes;
  EXPECT_NE(yamada, sato);
  EXPECT_EQ(yamada.substr(0, 9), "Shan Ti\xA0n");
  EXPECT_EQ(sato.find('?'), std::string::npos) << sato;
}

TEST(Utf8ToCp437, RingloresOwnTextKeepsEveryGlyphItWrote) {
  // Code page 437's Greek-looking signs, as the export writes codes 224 to
  // 235, come back as those codes.
  const char* signs = "\xCE\xB1 \xCE\x93 \xCF\x80 \xCE\xA3 \xCE\xA9";  // α Γ π Σ Ω
  EXPECT_EQ(platform::Utf8ToCp437(signs, TextOrigin::kRinglore).bytes, "\xE0 \xE2 \xE3 \xE4 \xEA");
  EXPECT_FALSE(platform::Utf8ToCp437(signs, TextOrigin::kRinglore).transliterated);
  EXPECT_EQ(platform::Utf8ToCp437(signs).bytes, "a G p S O");
}

}  // namespace
