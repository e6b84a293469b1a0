// The cell writer's strings from the terminfo entries of terminals the
// program meets: whether their colours can be combined into one sequence,
// whether they erase in the current colour, and how their cursor is shaped;
// and which terminals cannot show the screen at all.
#include "platform/linux/terminfo_strings.h"

#include <gtest/gtest.h>
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

#include <string>

namespace {

// Loads the terminfo entry of term for the duration of a test.
class TerminfoEntry {
 public:
  explicit TerminfoEntry(const std::string& term) {
    int err = 0;
    loaded_ = setupterm(term.c_str(), STDOUT_FILENO, &err) == OK;
  }
  ~TerminfoEntry() {
    if (loaded_) del_curterm(cur_term);
  }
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

TEST(TerminfoStringsTest, ATerminalThatCannotPositionTheCursorIsNamed) {
  TerminfoEntry entry("dumb");
  ASSERT_TRUE(entry.loaded());
  EXPECT_EQ(platform::MissingCapability(), "cannot position the cursor");
}

}  // namespace
