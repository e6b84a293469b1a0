// The folders depend in one direction: platform <- window <- core <- modem
// and accessories (each independent of the other) <- app <- main. A file
// that includes a header of a higher folder, or of its sibling, turns the
// libraries into a circle again; this check finds it without a review.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/fake_screen.h"

namespace {

namespace fs = std::filesystem;

// The level of each folder; a file may include only its own folder's
// headers and those of lower levels. contacts/ sits beside modem/ and
// accessories/.
const std::map<std::string, int> kLevels = {
    {"platform", 0},    {"window", 1},   {"core", 2}, {"modem", 3},
    {"accessories", 3}, {"contacts", 3}, {"app", 4},  {"main", 5},
};

// The folder a path inside the tree belongs to: its first component, or
// "platform/linux" and "platform/fake" for the two sides of the platform,
// which only they themselves and the program or the tests may include.
std::string FolderOf(const fs::path& relative) {
  auto it = relative.begin();
  if (it == relative.end()) return "";
  std::string top = it->string();
  if (top == "platform" && ++it != relative.end() && (it->string() == "linux" || it->string() == "fake"))
    return "platform/" + it->string();
  return top;
}

bool IsPlatformSide(const std::string& folder) { return folder.rfind("platform/", 0) == 0; }

int LevelOf(const std::string& folder) {
  if (IsPlatformSide(folder)) return 0;
  auto found = kLevels.find(folder);
  return found == kLevels.end() ? -1 : found->second;
}

bool MayInclude(const std::string& from, const std::string& to) {
  if (from == to) return true;
  if (to == "tests") return false;  // the program never builds on its tests
  // A side of the platform builds on the interface; the sides themselves
  // are reached only from the program, which picks the real one.
  if (IsPlatformSide(from) && to == "platform") return true;
  if (IsPlatformSide(to)) return from == "main";
  int from_level = LevelOf(from), to_level = LevelOf(to);
  if (to_level < 0) return true;  // not one of the layered folders (tests/, the standard library)
  return to_level < from_level;
}

// Every include of a layered folder's source files that goes the wrong
// way, as "modem/dialer.cpp includes app/directory.h".
std::vector<std::string> WrongWayIncludes(const fs::path& root) {
  static const std::regex kInclude(R"re(^\s*#\s*include\s*["<]([^">]+)[">])re");
  std::vector<std::string> found;
  for (const auto& [folder, level] : kLevels) {
    if (!fs::exists(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".inc")) continue;
      const fs::path relative = fs::relative(entry.path(), root);
      const std::string from = FolderOf(relative);
      std::ifstream in(entry.path());
      std::smatch match;
      for (std::string line; std::getline(in, line);) {
        if (!std::regex_search(line, match, kInclude)) continue;
        const std::string header = match[1];
        if (!MayInclude(from, FolderOf(fs::path(header))))
          found.push_back(relative.generic_string() + " includes " + header);
      }
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

TEST(IncludeDirection, TheSourceTreeHasNoWrongWayInclude) {
  std::vector<std::string> wrong = WrongWayIncludes(RINGLORE_SOURCE_DIR);
  std::string list;
  for (const std::string& w : wrong) list += "  " + w + "\n";
  EXPECT_TRUE(wrong.empty()) << "Includes against the folder order:\n" << list;
}

// The check itself, on a small tree: each case adds one include to a file
// and says whether it is one the order forbids.
TEST(IncludeDirection, FindsEachKindOfBackInclude) {
  struct Case {
    const char* file;
    const char* include;
    bool wrong;
  };
  const Case cases[] = {
      {"modem/dialer.cpp", "app/directory.h", true},            // a feature reaching up into the application
      {"modem/dialer.cpp", "accessories/accessories.h", true},  // siblings stay independent
      {"accessories/memo.cpp", "modem/modem.h", true},
      {"core/settings.cpp", "modem/modem.h", true},
      {"window/win.cpp", "core/state.h", true},
      {"platform/files.cpp", "window/win.h", true},
      {"platform/files.cpp", "platform/linux/terminal.h", true},  // the interface knows no side
      {"app/editing.cpp", "platform/fake/fake_platform.h", true},
      {"app/main_loop.cpp", "modem/modem.h", false},
      {"modem/dialer.cpp", "core/state.h", false},
      {"core/directory.cpp", "window/dialog.h", false},
      {"platform/linux/terminal.cpp", "platform/platform.h", false},
      {"main/rlore.cpp", "platform/linux/linux_platform.h", false},
      {"app/startup.cpp", "tests/support/fake_screen.h", true},  // tests sit above everything
      {"core/state.h", "<app/app_state.h>", true},               // an angled include counts too
      {"window/win.cpp", "<vector>", false},
  };
  for (const Case& c : cases) {
    testing_support::TempDir tree;
    const fs::path file = fs::path(tree.path()) / c.file;
    fs::create_directories(file.parent_path());
    const std::string include = c.include;
    const bool angled = include.front() == '<';
    std::ofstream(file) << "// a source file\n#include <string>\n#include "
                        << (angled ? include : "\"" + include + "\"") << "\n";
    std::vector<std::string> wrong = WrongWayIncludes(tree.path());
    std::vector<std::string> expected;
    const std::string header = angled ? include.substr(1, include.size() - 2) : include;
    if (c.wrong) expected.push_back(std::string(c.file) + " includes " + header);
    EXPECT_EQ(wrong, expected) << c.file << " -> " << c.include;
  }
}

}  // namespace
