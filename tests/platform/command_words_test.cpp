// Splitting the user's command texts into words, and finding programs.
#include "platform/linux/command_words.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "tests/support/fake_screen.h"

namespace {

using Words = std::vector<std::string>;

// Each row pairs a text with the exact words expected, in order. Quotes join whatever touches
// them, so a"b c"d is the single word "ab cd", and '' still counts as a word while blanks alone
// give none. A quote left open runs to the end of the text instead of failing.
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
  for (const auto& c : cases) EXPECT_EQ(platform::SplitCommand(c.text, ""), c.words) << c.text;
}

TEST(CommandWordsTest, ALeadingTildeIsTheHomeFolder) {
  const struct {
    std::string text;
    Words words;
  } cases[] = {
      {"~/bin/mm-dial {}", {"/home/ann/bin/mm-dial", "{}"}},
      {"~", {"/home/ann"}},
      {"dial ~/x ~", {"dial", "/home/ann/x", "/home/ann"}},
      // Only an unquoted tilde at the start of a word, and not ~user.
      {"'~/bin/dial' \\~/a \"~/b\" a~/c ~ann/d", {"~/bin/dial", "~/a", "~/b", "a~/c", "~ann/d"}},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::SplitCommand(c.text, "/home/ann"), c.words) << c.text;
  EXPECT_EQ(platform::SplitCommand("~/bin/dial", ""), (Words{"~/bin/dial"})) << "no home folder: the word stays";
  // Without a home given, HOME is the home folder.
  const char* home = std::getenv("HOME");
  // Copied, since setenv may invalidate what getenv returned. Afterwards home is only compared
  // with null, so that a HOME that was unset is unset again and not left empty.
  const std::string saved = home != nullptr ? home : "";
  ::setenv("HOME", "/home/bob", 1);
  // EXPECT and not ASSERT: a failure here must not skip the lines below that put HOME back for
  // later tests.
  EXPECT_EQ(platform::SplitCommand("~/dial"), (Words{"/home/bob/dial"}));
  if (home != nullptr)
    ::setenv("HOME", saved.c_str(), 1);
  else
    ::unsetenv("HOME");
}

TEST(CommandWordsTest, FindsExecutablesOnThePath) {
  testing_support::TempDir dir;
  dir.Write("tool", "#!/bin/sh\n");
  ::chmod((dir.path() + "/tool").c_str(), 0755);
  dir.Write("plain", "not a program");
  ::mkdir((dir.path() + "/subdir").c_str(), 0755);
  // The first folder does not exist, so finding the tool proves that the search goes on to the
  // next entry.
  const std::string path = "/nonexistent:" + dir.path();
  EXPECT_TRUE(platform::FindProgram("tool", path.c_str()));
  EXPECT_TRUE(platform::FindProgram(dir.path() + "/tool", ""));
  EXPECT_FALSE(platform::FindProgram("plain", path.c_str()));
  // The folder has mode 0755, so its execute bits alone must not make it a program.
  EXPECT_FALSE(platform::FindProgram("subdir", path.c_str()));
  EXPECT_FALSE(platform::FindProgram("tool", "/nonexistent"));
  EXPECT_FALSE(platform::FindProgram("", path.c_str()));
  // An empty entry is the current directory, here the temporary one.
  EXPECT_TRUE(platform::FindProgram("tool", "/nonexistent::"));
}

}  // namespace
