// The terminal's cursor for the window library's cursor heights: the line
// editor shows insert mode (3 scan lines) unlike overwrite mode (1).
#include "platform/linux/terminal.h"

#include <gtest/gtest.h>

namespace {

TEST(TerminalCursorTest, InsertCursorIsABlockOverwriteCursorIsNormal) {
  struct Case {
    int lines;
    int visibility;
  };
  const Case cases[] = {{1, 1}, {2, 1}, {3, 2}, {16, 2}};
  for (const Case& c : cases) EXPECT_EQ(platform::CursorVisibility(c.lines), c.visibility) << c.lines;
}

}  // namespace
