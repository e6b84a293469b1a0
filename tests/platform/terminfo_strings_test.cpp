// The cell writer's strings from the terminfo entries of terminals the
// program meets: whether their colours can be combined into one sequence,
// whether they erase in the current colour, and how their cursor is shaped;
// and which terminals cannot show the screen at all.
#include "platform/linux/terminfo_strings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/linux/terminfo.h"

namespace {

// Loads the terminfo entry of term for the duration of a test.
class TerminfoEntry {
 public:
  explicit TerminfoEntry(const std::string& term) : loaded_(platform::terminfo::Load(term.c_str(), STDOUT_FILENO)) {}
  ~TerminfoEntry() { platform::terminfo::Unload(); }
  bool loaded() const { return loaded_; }

 private:
  bool loaded_ = false;
};

TEST(TerminfoStringsTest, TerminalTypesTheProgramMeets) {
  struct Case {
    std::string term;
    int colors;
    bool ecma, bce, shapes;
    std::string cup_at_2_3;
  };
  const Case cases[] = {
      {"xterm-256color", 256, true, true, true, "\x1b[3;4H"},
      {"tmux-256color", 256, true, false, true, "\x1b[3;4H"},
      {"linux", 8, true, true, false, "\x1b[3;4H"},
      {"vt100", 0, true, false, false, "\x1b[3;4H"},
  };
  for (const Case& c : cases) {
    TerminfoEntry entry(c.term);
    ASSERT_TRUE(entry.loaded()) << c.term;
    EXPECT_EQ(platform::MissingCapability(), "") << c.term;
    platform::TerminalStrings t = platform::TerminfoStrings(true);
    EXPECT_EQ(t.colors, c.colors) << c.term;
    EXPECT_EQ(t.ecma_sgr, c.ecma) << c.term;
    EXPECT_EQ(t.bce, c.bce) << c.term;
    EXPECT_EQ(static_cast<bool>(t.ss), c.shapes) << c.term;
    EXPECT_EQ(t.cup(2, 3), c.cup_at_2_3) << c.term;
    EXPECT_EQ(t.glyphs[0xC4], "\xE2\x94\x80") << c.term;  // a frame line in UTF-8
  }
}

// Without UTF-8 (the tests run in the C locale) the frame lines are the
// entry's own alternate characters, from its acsc: the PC's line
// characters on ansi, whose alternate set is the PC font, the VT100
// letters where the alternate set is the VT100's. A terminal without one
// gets ASCII.
TEST(TerminfoStringsTest, FrameLinesComeFromTheEntrysAlternateCharacterSet) {
  struct Case {
    std::string term, smacs, hline, corner;
    bool alternate;
  };
  const Case cases[] = {
      {"ansi", "\x1b[11m", "\xC4", "\xDA", true}, {"cygwin", "\x1b[11m", "\xC4", "\xDA", true},
      {"vt100", "\x0e", "q", "l", true},          {"linux", "\x0e", "q", "l", true},
      {"xterm", "\x1b(0", "q", "l", true},        {"dumb", "", "+", "+", false},
  };
  for (const Case& c : cases) {
    TerminfoEntry entry(c.term);
    ASSERT_TRUE(entry.loaded()) << c.term;
    platform::TerminalStrings t = platform::TerminfoStrings(false);
    EXPECT_EQ(t.smacs, c.smacs) << c.term;
    EXPECT_EQ(t.glyphs[0xC4], c.alternate ? c.hline : "-") << c.term;  // ─
    EXPECT_EQ(t.glyphs[0xDA], c.corner) << c.term;                     // ┌
    EXPECT_EQ(t.alternate[0xC4], c.alternate) << c.term;
    EXPECT_EQ(t.glyphs['q'], "q") << c.term;
    EXPECT_FALSE(t.alternate['q']) << c.term;
    EXPECT_EQ(t.glyphs[0x9C], "?") << c.term;  // £ has no sign in ASCII
    EXPECT_EQ(t.glyphs[0xE1], "s") << c.term;  // ß
  }
}

// A terminal that scrolls on writing its last cell gets that cell through
// its insert-character string where it has one.
TEST(TerminfoStringsTest, TheLastCellIsWrittenWhereTheEntryCanInsert) {
  struct Case {
    std::string term;
    bool stays;
    std::string insert;
  };
  const Case cases[] = {
      {"ansi", false, "\x1b[1@"}, {"cygwin", false, "\x1b[@"}, {"pcansi", false, ""}, {"xterm", true, "\x1b[1@"}};
  for (const Case& c : cases) {
    TerminfoEntry entry(c.term);
    ASSERT_TRUE(entry.loaded()) << c.term;
    platform::TerminalStrings t = platform::TerminfoStrings(true);
    EXPECT_EQ(t.last_column_stays, c.stays) << c.term;
    EXPECT_EQ(t.insert_blank, c.insert) << c.term;
  }
}

TEST(TerminfoStringsTest, ATerminalThatCannotPositionTheCursorIsNamed) {
  TerminfoEntry entry("dumb");
  ASSERT_TRUE(entry.loaded());
  EXPECT_EQ(platform::MissingCapability(), "cannot position the cursor");
}

}  // namespace
