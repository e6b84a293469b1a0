// Another program's output in code page 437: UTF-8 converted as imported
// text is, everything else as the program wrote it, and a character cut by
// the end of a read put together from the next.
#include "platform/output_to_cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::OutputToCp437;

TEST(OutputToCp437, ConvertsUtf8AndLeavesTheRestAsItIs) {
  struct Case {
    std::string piece;
    std::string shown;
  };
  const Case cases[] = {
      {"ringing \"now\"\r\n\t\x07!", "ringing \"now\"\r\n\t\x07!"},                // ASCII as it is
      {"l\xC3\xA4uft \"M\xC3\xBCller\"\r\n", "l\x84uft \"M\x81ller\"\r\n"},        // läuft "Müller"
      {"Gr\x81\xE1 l\x84uft \x9C 5", "Gr\x81\xE1 l\x84uft \x9C 5"},                // code page 437 itself
      {"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD \xE2\x80\x93 e\xCC\x81", "Ivan - \x82"},  // Иван – é written apart
      {"\xC3\n\xE0\x80\xAF \xED\xA0\x80 \xF8", "\xC3\n\xE0\x80\xAF \xED\xA0\x80 \xF8"},  // not UTF-8
  };
  for (const Case& c : cases) {
    OutputToCp437 output;
    EXPECT_EQ(output.Take(c.piece), c.shown) << c.piece;
    EXPECT_EQ(output.Rest(), "") << c.piece;
  }
}

TEST(OutputToCp437, ACharacterCutByTheEndOfAReadWaitsForItsRest) {
  const std::string text = "l\xC3\xA4uft \xE2\x82\xAC \xF0\x9F\x98\x80 \xC2\xB5!";  // läuft € 😀 µ
  const std::string shown = OutputToCp437().Take(text);
  ASSERT_EQ(shown, "l\x84uft E ? \xE6!");
  for (size_t cut = 0; cut <= text.size(); ++cut) {
    OutputToCp437 output;
    std::string got = output.Take(text.substr(0, cut));
    got += output.Take(text.substr(cut));
    EXPECT_EQ(got, shown) << "cut at " << cut;
  }
  OutputToCp437 bytewise;
  std::string got;
  for (char c : text) got += bytewise.Take(std::string(1, c));
  EXPECT_EQ(got, shown);
}

TEST(OutputToCp437, AtTheEndACutCharacterIsGivenAsItIs) {
  OutputToCp437 output;
  EXPECT_EQ(output.Take("ringing l\xC3"), "ringing l");
  EXPECT_EQ(output.Rest(), "\xC3");
  EXPECT_EQ(output.Rest(), "");
  EXPECT_EQ(output.Take("\xA4"), "\xA4") << "a lone continuation byte";
}

}  // namespace
