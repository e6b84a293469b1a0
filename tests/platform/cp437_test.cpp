// Code page 437 to Unicode and back, the line-drawing joins and the ASCII
// stand-ins of terminals without UTF-8.
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace platform;

// 127 is the delete control in ASCII, so its glyph is not taken back.
TEST(Cp437Test, EveryTypedCodeRoundTrips) {
  // Codes below 32 are left out because their glyphs do not map back, and 255 because it shows as
  // a blank and does not come back as 255.
  for (int code = 32; code < 255; ++code) {
    if (code == 127) continue;
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(code))), code) << code;
  }
  // The set drops duplicates, so 254 entries for 254 codes means that no two share a glyph. Code 0
  // stays out because its blank is the same as the space of code 32.
  std::set<char32_t> glyphs;
  for (int code = 1; code < 255; ++code) glyphs.insert(Cp437ToUnicode(static_cast<uint8_t>(code)));
  EXPECT_EQ(glyphs.size(), 254u);  // 1 to 254 are all different
}

TEST(Cp437Test, KnownGlyphs) {
  struct Case {
    // An int, because a uint8_t would print as a character in the failure message.
    int code;
    char32_t glyph;
  };
  const Case cases[] = {{0, U' '},   {1, U'☺'},   {7, U'•'},   {13, U'♪'},  {27, U'←'},  {65, U'A'},  {127, U'⌂'},
                        {128, U'Ç'}, {130, U'é'}, {156, U'£'}, {176, U'░'}, {177, U'▒'}, {178, U'▓'}, {179, U'│'},
                        {186, U'║'}, {196, U'─'}, {201, U'╔'}, {205, U'═'}, {219, U'█'}, {221, U'▌'}, {222, U'▐'},
                        {224, U'α'}, {227, U'π'}, {251, U'√'}, {254, U'■'}, {255, U' '}};
  for (const Case& c : cases) EXPECT_EQ(Cp437ToUnicode(static_cast<uint8_t>(c.code)), c.glyph) << c.code;
  // The space after \xBB also ends the escape: A and B are hex digits and would otherwise be read
  // as part of it.
  EXPECT_EQ(Cp437ToUtf8("\xC9\xCD\xBB AB"), "╔═╗ AB");
}

TEST(Cp437Test, CharactersTheCodePageLacks) {
  EXPECT_EQ(UnicodeToCp437(U'€'), -1);
  EXPECT_EQ(UnicodeToCp437(U'☺'), -1);  // the glyphs of the control codes are not typed
  EXPECT_EQ(UnicodeToCp437(U'\x1F600'), -1);
  EXPECT_EQ(UnicodeToCp437(U'\xA0'), -1);
  // A control character comes back as its own code, unlike the picture glyph of such a code, which
  // gives -1.
  EXPECT_EQ(UnicodeToCp437(U'\t'), 9);
}

// One string collects characters of one, two, three and four bytes, so this also checks that each
// call adds to the end. For example é, U+00E9, becomes C3 A9.
TEST(Cp437Test, Utf8EncodingOfEachLength) {
  std::string out;
  AppendUtf8(out, U'A');
  AppendUtf8(out, U'é');
  AppendUtf8(out, U'═');
  AppendUtf8(out, U'\x1F600');
  EXPECT_EQ(out, "A\xC3\xA9\xE2\x95\x90\xF0\x9F\x98\x80");
}

// The joins are bits, one for each side a line leaves the cell by. Single, double and mixed lines
// count alike: 0xDA, 0xC9 and 0xD6 all give down and right. Letters, shades and blocks join
// nothing.
TEST(Cp437Test, LineJoinsOfFramesAndTheKeypadBoxes) {
  struct Case {
    int code, joins;
  };
  const Case cases[] = {
      {0xDA, kJoinDown | kJoinRight},
      {0xC4, kJoinLeft | kJoinRight},
      {0xBF, kJoinDown | kJoinLeft},
      {0xB3, kJoinUp | kJoinDown},
      {0xC0, kJoinUp | kJoinRight},
      {0xD9, kJoinUp | kJoinLeft},
      {0xC9, kJoinDown | kJoinRight},
      {0xCD, kJoinLeft | kJoinRight},
      {0xBC, kJoinUp | kJoinLeft},
      {0xD6, kJoinDown | kJoinRight},
      {0xB8, kJoinDown | kJoinLeft},
      {0xC5, kJoinUp | kJoinDown | kJoinLeft | kJoinRight},
      {0xC3, kJoinUp | kJoinDown | kJoinRight},
      {0xCA, kJoinUp | kJoinLeft | kJoinRight},
      {'A', 0},
      {0xB1, 0},
      {0xDB, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(BoxJoins(static_cast<uint8_t>(c.code)), c.joins) << std::hex << c.code;
}

TEST(Cp437Test, AsciiStandInsArePrintable) {
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never end.
  for (int code = 0; code < 256; ++code) {
    char c = Cp437ToAscii(static_cast<uint8_t>(code));
    EXPECT_TRUE(c >= 32 && c < 127) << code;
  }
  EXPECT_EQ(Cp437ToAscii('q'), 'q');
  EXPECT_EQ(Cp437ToAscii(0x82), 'e');
  EXPECT_EQ(Cp437ToAscii(0xB1), '#');
  EXPECT_EQ(Cp437ToAscii(0xDB), '#');
  EXPECT_EQ(Cp437ToAscii(0xC9), '+');
  EXPECT_EQ(Cp437ToAscii(0x18), '^');
  EXPECT_EQ(Cp437ToAscii(0), ' ');
  EXPECT_EQ(Cp437ToAscii(255), ' ');
  // A sign with no ASCII counterpart is '?', never another sign; a letter
  // is its plain letter.
  const struct {
    int code;
    char ascii;
  } signs[] = {{0x9C, '?'}, {0x9B, '?'}, {0xAB, '?'}, {0xAC, '?'}, {0xF1, '?'}, {0xFB, '?'},
               {0xE1, 's'}, {0xE6, 'u'}, {0xAE, '"'}, {0x94, 'o'}, {0xA5, 'N'}};
  for (const auto& c : signs) EXPECT_EQ(Cp437ToAscii(static_cast<uint8_t>(c.code)), c.ascii) << std::hex << c.code;
}

}  // namespace
