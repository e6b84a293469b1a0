// Keeping the directory by hand in a real terminal: an entry typed in with
// Ins shows in the list and lands in PHONELIS, Find reaches it by typing,
// and Del with its confirmation takes it out again.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program_files.h"
#include "tests/support/fake_screen.h"
#include "tests/support/tmux.h"

namespace {

using testing_support::TmuxPane;

bool RowHas(const std::string& capture, int row, const std::string& text) {
  return TmuxPane::Row(capture, row).find(text) != std::string::npos;
}

// The program without a modem on a directory of three entries.
testing_support::TmuxOptions OnThreeEntries(const testing_support::TempDir& dir) {
  dir.Write("PHONELIS", faults::DirectoryFile(3));
  testing_support::TmuxOptions options;
  options.dir = dir.path();
  options.args = {"/N"};
  return options;
}

TEST(EditingInTerminal, InsertFindAndDeleteAnEntry) {
  testing_support::TempDir dir;
  TmuxPane pane(OnThreeEntries(dir));
  std::string capture;
  ASSERT_TRUE(pane.OpenMainScreen(20, &capture)) << capture;

  // Ins on the last entry opens a blank entry there (screen row 6); Enter
  // moves on from name to number to notes.
  pane.SendKeys("End IC");
  ASSERT_TRUE(pane.WaitFor([](const std::string& c) { return !RowHas(c, 6, "Entry 3") && RowHas(c, 7, "Entry 3"); }))
      << pane.Capture();
  // Each field is typed once the cursor stands in it.
  ASSERT_TRUE(pane.WaitForCursorColumn(1));
  pane.SendText("Smith, Ann");
  pane.SendKeys("Enter");
  ASSERT_TRUE(pane.WaitForCursorColumn(23));
  pane.SendText("555-0199");
  pane.SendKeys("Enter");
  ASSERT_TRUE(pane.WaitForCursorColumn(41));
  pane.SendText("cousin");
  pane.SendKeys("Enter");
  // The list shows it once the save is done.
  ASSERT_TRUE(pane.WaitFor([&](const std::string& c) {
    return RowHas(c, 6, "Smith, Ann") && RowHas(c, 6, "cousin") && dir.Read("PHONELIS").substr(0, 1) == "4";
  })) << pane.Capture();
  EXPECT_NE(dir.Read("PHONELIS").find("Smith, Ann           555-0199"), std::string::npos);

  // Find from the top: typing "smith" highlights the entry and shows its number.
  pane.SendKeys("Home");
  ASSERT_TRUE(pane.WaitFor([](const std::string& c) { return RowHas(c, 2, "# 1 "); }));
  pane.SendText("f");
  pane.SendText("smith");
  ASSERT_TRUE(pane.WaitFor([](const std::string& c) { return RowHas(c, 2, "# 3 "); })) << pane.Capture();
  pane.SendKeys("Escape");

  // Del asks about the name; y takes the entry out of the list and the file.
  pane.SendKeys("DC");
  ASSERT_TRUE(pane.WaitForText("Smith, Ann")) << pane.Capture();
  pane.SendText("y");
  ASSERT_TRUE(pane.WaitFor([&](const std::string& c) {
    return c.find("Smith, Ann") == std::string::npos && dir.Read("PHONELIS") == faults::DirectoryFile(3);
  })) << pane.Capture();
  pane.SendKeys("Escape");
  EXPECT_EQ(pane.WaitForExit(5), 0);
}

// Keys typed ahead of a field land in it: N and the text arrive together,
// and the text goes behind the notes already there.
TEST(EditingInTerminal, KeysTypedAheadOfAFieldAreEditedIntoIt) {
  testing_support::TempDir dir;
  TmuxPane pane(OnThreeEntries(dir));
  std::string capture;
  ASSERT_TRUE(pane.OpenMainScreen(20, &capture)) << capture;
  pane.SendText("nxyz\r");
  ASSERT_TRUE(
      pane.WaitFor([&](const std::string&) { return dir.Read("PHONELIS").find("note 1xyz") != std::string::npos; }, 10))
      << pane.Capture() << dir.Read("PHONELIS");
  pane.SendKeys("Escape");
  EXPECT_EQ(pane.WaitForExit(5), 0);
}

}  // namespace
