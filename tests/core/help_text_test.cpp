// README.DOC, the help text: every screen's help topic starts a section of
// its own, found first, so the viewer's search opens the help there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace {

// The copy beside the built program, with the version filled in.
std::string HelpText() {
  std::ifstream in(std::filesystem::path(RINGLORE_BINARY).parent_path() / "README.DOC", std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Code points of a line, or -1 when it is not valid UTF-8.
int Width(const std::string& line) {
  int width = 0;
  for (size_t i = 0; i < line.size(); ++width) {
    auto c = static_cast<unsigned char>(line[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > line.size()) return -1;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(line[i + k]) >> 6) != 2) return -1;
    i += n;
  }
  return width;
}

TEST(HelpTextTest, IsUtf8TextThatFitsTheTerminal) {
  std::string text = HelpText();
  ASSERT_GT(text.size(), 10000u);
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_EQ(text.find('\t'), std::string::npos);
  std::istringstream lines(text);
  std::string line;
  for (int n = 1; std::getline(lines, line); ++n) {
    int width = Width(line);
    EXPECT_GE(width, 0) << "line " << n;
    EXPECT_LE(width, 78) << "line " << n << ": " << line;
  }
}

TEST(HelpTextTest, EveryTopicIsFirstFoundAtTheHeadingOfItsSection) {
  // The topics as the screens hand them over, in code page 437.
  const std::vector<std::string> topics = {
      "\xB3Moving",
      "F - Find",
      "Del -",
      "Q - Quick",
      "M - Manual",
      "A - Area",
      "T - Time",
      "G - Hangman",
      "\xB3"
      "Configuring",
      "\xB3Using the",
      "Z - Zip",
      "P - Prin",
  };
  std::string text = HelpText();
  for (const auto& topic : topics) {
    std::string utf8 = platform::Cp437ToUtf8(topic);
    size_t at = text.find(utf8);
    ASSERT_NE(at, std::string::npos) << utf8;
    EXPECT_TRUE(at == 0 || text[at - 1] == '\n') << utf8 << " does not start a line";
    // The heading is underlined, or closed by the bottom of its box.
    size_t next = text.find('\n', at) + 1;
    std::string under = text.substr(next, 3);
    EXPECT_TRUE(under == "\xE2\x94\x80" || under == "\xE2\x94\x94") << utf8 << " is not a heading";
  }
}

}  // namespace
