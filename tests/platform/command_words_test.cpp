// Splitting the user's command texts into words, and finding programs.
#include "platform/linux/command_words.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/fake_screen.h"

namespace {

using Words = std::vector<std::string>;

TEST(CommandWordsTest, SplitsLikeAShellWithoutRunningOne) {
  const struct {
    std::string text;
    Words words;
  } cases[] = {
      {"lp", {"lp"}},
      {"  lpr\t-P   office ", {"lpr", "-P", "office"}},
      {"", {}},
      {"   ", {}},
      {"lpr -P 'Office Laser' -#2", {"lpr", "-P", "Office Laser", "-#2"}},
      {"a\"b c\"d", {"ab cd"}},
      {"say \"it's\" '\"so\"'", {"say", "it's", "\"so\""}},
      {"one\\ word back\\\\slash", {"one word", "back\\slash"}},
      {"''", {""}},
      {"x 'unclosed quote", {"x", "unclosed quote"}},
      // Shell syntax is text like any other.
      {"lp; rm -rf $HOME | cat", {"lp;", "rm", "-rf", "$HOME", "|", "cat"}},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::SplitCommand(c.text), c.words) << c.text;
}

TEST(CommandWordsTest, FindsExecutablesOnThePath) {
  testing_support::TempDir dir;
  dir.Write("tool", "#!/bin/sh\n");
  ::chmod((dir.path() + "/tool").c_str(), 0755);
  dir.Write("plain", "not a program");
  ::mkdir((dir.path() + "/subdir").c_str(), 0755);
  const std::string path = "/nonexistent:" + dir.path();
  EXPECT_TRUE(platform::FindProgram("tool", path.c_str()));
  EXPECT_TRUE(platform::FindProgram(dir.path() + "/tool", ""));
  EXPECT_FALSE(platform::FindProgram("plain", path.c_str()));
  EXPECT_FALSE(platform::FindProgram("subdir", path.c_str()));
  EXPECT_FALSE(platform::FindProgram("tool", "/nonexistent"));
  EXPECT_FALSE(platform::FindProgram("", path.c_str()));
  // An empty entry is the current directory, here the temporary one.
  EXPECT_TRUE(platform::FindProgram("tool", "/nonexistent::"));
}

}  // namespace
