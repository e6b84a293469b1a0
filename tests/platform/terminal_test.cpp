// What the terminal owner decides for itself: the too-small notice broken
// between words, so that no word or number is cut in two on a narrow
// terminal, and whether NO_COLOR asks for no colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/linux/terminal.h"

namespace {

using Lines = std::vector<std::string>;

TEST(WrapWordsTest, BreaksBetweenWordsAndCutsOnlyAWordLongerThanALine) {
  const std::string notice = "Ringlore needs a terminal of at least 80 x 25; this one is 60 x 20. Please enlarge it.";
  struct Case {
    int width;
    Lines lines;
  };
  const Case cases[] = {
      {60, {"Ringlore needs a terminal of at least 80 x 25; this one is", "60 x 20. Please enlarge it."}},
      {20, {"Ringlore needs a", "terminal of at least", "80 x 25; this one is", "60 x 20. Please", "enlarge it."}},
      {200, {notice}},
      {5,
       {"Ringl", "ore", "needs", "a", "termi", "nal", "of at", "least", "80 x", "25;", "this", "one", "is 60", "x 20.",
        "Pleas", "e", "enlar", "ge", "it."}},
      {0, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::WrapWords(notice, c.width), c.lines) << c.width;
  EXPECT_EQ(platform::WrapWords("a  b ", 10), Lines{"a b"});
}

TEST(NoColorTest, AsksForNoColoursWhenSetAndNotEmpty) {
  EXPECT_FALSE(platform::NoColorAsked(nullptr));
  EXPECT_FALSE(platform::NoColorAsked(""));
  EXPECT_TRUE(platform::NoColorAsked("1"));
  EXPECT_TRUE(platform::NoColorAsked("no"));
}

}  // namespace
