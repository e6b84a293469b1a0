// The viewer's command line: the program, the topic as a literal start-up
// search, the file.
#include "platform/linux/viewer.h"

#include <gtest/gtest.h>

namespace {

using Words = std::vector<std::string>;

TEST(ViewerCommandTest, LessOrTheNamedViewerWithTheTopicAsSearch) {
  const struct {
    // Null, empty and all-blank values fall back to less; any other is split at blanks, with
    // single quotes keeping '/opt/my viewer' one word.
    const char* variable;
    // Given in code page 437: the byte \xB3 has to reach the viewer as UTF-8, E2 94 82. An empty
    // search adds no +/ word.
    std::string search;
    Words words;
  } cases[] = {
      {nullptr, "\xB3Moving", {"less", "+/\xE2\x94\x82Moving", "/x/README.DOC"}},
      {"", "P - Prin", {"less", "+/P - Prin", "/x/README.DOC"}},
      {"  ", "", {"less", "/x/README.DOC"}},
      {"most -s", "G - Hangman", {"most", "-s", "+/G - Hangman", "/x/README.DOC"}},
      {"'/opt/my viewer'", "", {"/opt/my viewer", "/x/README.DOC"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::ViewerCommand(c.variable, "/x/README.DOC", c.search), c.words) << c.search;
}

// At the start of a search less takes ! and @ as modifiers, so there they go in brackets; further
// on, as in a!b@, they stay plain.
TEST(ViewerCommandTest, PatternCharactersAreTakenLiterally) {
  const struct {
    std::string text, pattern;
  } cases[] = {
      {"Del -", "Del -"},
      {"a.b*c+d?", "a\\.b\\*c\\+d\\?"},
      {"(x|y)[z]{2}", "\\(x\\|y\\)\\[z\\]\\{2\\}"},
      {"^$\\", "\\^\\$\\\\"},
      {"!not", "[!]not"},
      {"@first", "[@]first"},
      {"*all", "\\*all"},
      {"a!b@", "a!b@"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::LiteralPattern(c.text), c.pattern) << c.text;
}

}  // namespace
