// The desktop entry (dist/rlore.desktop), which hands tel: links to
// Ringlore in a terminal: desktop-file-validate (Debian's desktop-file-utils)
// finds nothing to say about it.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/tmux.h"

namespace {

using testing_support::ShellOutput;
using testing_support::ShellQuoted;

TEST(DesktopEntry, PassesDesktopFileValidate) {
  ASSERT_FALSE(ShellOutput("command -v desktop-file-validate").empty())
      << "desktop-file-validate is needed (Debian package desktop-file-utils)";
  // It prints its errors, warnings and hints, and fails only on errors.
  const std::string entry = std::string(RINGLORE_SOURCE_DIR) + "/dist/rlore.desktop";
  EXPECT_EQ(ShellOutput("desktop-file-validate " + ShellQuoted(entry) + " 2>&1; echo status $?"), "status 0\n");
}

}  // namespace
