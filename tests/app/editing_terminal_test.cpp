// Keeping the directory by hand in a real terminal: an entry typed in with
// Ins shows in the list and lands in PHONELIS, Find reaches it by typing,
// and Del with its confirmation takes it out again.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/program_files.h"
#include "tests/app/tmux_program.h"
#include "tests/support/fake_screen.h"

namespace faults {
namespace {

TEST(EditingInTerminal, InsertFindAndDeleteAnEntry) {
  testing_support::TempDir dir;
  dir.Write("PHONELIS", DirectoryFile(3));
  ProgramOptions options;
  options.args = {"/N"};
  options.work_dir = dir.path();
  TmuxProgram program(options);
  ASSERT_TRUE(program.PassOpeningScreen()) << program.Screen();
  ASSERT_TRUE(program.WaitForText("Current Time:")) << program.Screen();

  // Ins on the last entry opens a blank entry there (screen row 6); Enter
  // moves on from name to number to notes.
  program.Keys("End IC");
  ASSERT_TRUE(program.WaitFor([](const std::string& s) {
    return TmuxProgram::Row(s, 6).find("Entry 3") == std::string::npos &&
           TmuxProgram::Row(s, 7).find("Entry 3") != std::string::npos;
  })) << program.Screen();
  // Each field stuffs an End key as it opens, which drops keys typed ahead,
  // so every field is typed once the cursor stands in it.
  auto at_column = [&](int x) {
    return program.WaitFor([&](const std::string&) { return program.PaneFormat("#{cursor_x}") == std::to_string(x); });
  };
  ASSERT_TRUE(at_column(1));
  program.Type("Smith, Ann");
  program.Keys("Enter");
  ASSERT_TRUE(at_column(23));
  program.Type("555-0199");
  program.Keys("Enter");
  ASSERT_TRUE(at_column(41));
  program.Type("cousin");
  program.Keys("Enter");
  // The list shows it once the save is done.
  ASSERT_TRUE(program.WaitFor([&](const std::string& s) {
    return TmuxProgram::Row(s, 6).find("Smith, Ann") != std::string::npos &&
           TmuxProgram::Row(s, 6).find("cousin") != std::string::npos && dir.Read("PHONELIS").substr(0, 1) == "4";
  })) << program.Screen();
  std::string file = dir.Read("PHONELIS");
  EXPECT_EQ(file.substr(0, 3), "4\r\n");
  EXPECT_NE(file.find("Smith, Ann           555-0199"), std::string::npos);

  // Find from the top: typing "smith" highlights the entry and shows its number.
  program.Keys("Home");
  ASSERT_TRUE(program.WaitFor([](const std::string& s) { return TmuxProgram::Row(s, 2).find("# 1 ") != std::string::npos; }));
  program.Keys("f");
  program.Type("smith");
  ASSERT_TRUE(program.WaitFor([](const std::string& s) { return TmuxProgram::Row(s, 2).find("# 3 ") != std::string::npos; }))
      << program.Screen();
  program.Keys("Escape");

  // Del asks about the name; y takes the entry out of the list and the file.
  program.Keys("DC");
  ASSERT_TRUE(program.WaitForText("Smith, Ann")) << program.Screen();
  program.Type("y");
  ASSERT_TRUE(program.WaitFor([&](const std::string& s) {
    return s.find("Smith, Ann") == std::string::npos && dir.Read("PHONELIS") == DirectoryFile(3);
  })) << program.Screen();
  program.Keys("Escape");
  EXPECT_TRUE(program.WaitForExit(5));
  EXPECT_EQ(program.ExitCode(), 0);
}

}  // namespace
}  // namespace faults
