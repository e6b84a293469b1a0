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
#include <set>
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

// The headers of the C and C++ standard libraries: the only system headers
// a folder above platform/ may include, so that the platform alone knows
// the operating system.
const std::set<std::string> kStandardHeaders = {
    // C++
    "algorithm", "any", "array", "atomic", "barrier", "bit", "bitset", "charconv", "chrono", "codecvt", "compare",
    "complex", "concepts", "condition_variable", "coroutine", "deque", "exception", "execution", "expected",
    "filesystem", "format", "forward_list", "fstream", "functional", "future", "initializer_list", "iomanip", "ios",
    "iosfwd", "iostream", "istream", "iterator", "latch", "limits", "list", "locale", "map", "memory",
    "memory_resource", "mutex", "new", "numbers", "numeric", "optional", "ostream", "queue", "random", "ranges",
    "ratio", "regex", "scoped_allocator", "semaphore", "set", "shared_mutex", "source_location", "span", "sstream",
    "stack", "stdexcept", "stop_token", "streambuf", "string", "string_view", "syncstream", "system_error", "thread",
    "tuple", "type_traits", "typeindex", "typeinfo", "unordered_map", "unordered_set", "utility", "valarray", "variant",
    "vector", "version",
    // C, in the C++ form and the C form
    "cassert", "cctype", "cerrno", "cfenv", "cfloat", "cinttypes", "climits", "clocale", "cmath", "csetjmp", "csignal",
    "cstdarg", "cstddef", "cstdint", "cstdio", "cstdlib", "cstring", "ctime", "cuchar", "cwchar", "cwctype", "assert.h",
    "ctype.h", "errno.h", "fenv.h", "float.h", "inttypes.h", "limits.h", "locale.h", "math.h", "setjmp.h", "signal.h",
    "stdarg.h", "stddef.h", "stdint.h", "stdio.h", "stdlib.h", "string.h", "time.h", "uchar.h", "wchar.h", "wctype.h"};

// Every include of a layered folder's source files that goes the wrong
// way, as "modem/dialer.cpp includes app/directory.h", or that brings in a
// system header above platform/, as "core/settings.cpp includes
// <termios.h>, a system header".
std::vector<std::string> WrongWayIncludes(const fs::path& root) {
  static const std::regex kInclude(R"re(^\s*#\s*include\s*(["<])([^">]+)[">])re");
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
        const std::string header = match[2];
        const std::string to = FolderOf(fs::path(header));
        if (!MayInclude(from, to)) {
          found.push_back(relative.generic_string() + " includes " + header);
        } else if (match[1] == "<" && LevelOf(from) > 0 && LevelOf(to) < 0 && !kStandardHeaders.count(header)) {
          found.push_back(relative.generic_string() + " includes <" + header + ">, a system header");
        }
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
  EXPECT_TRUE(wrong.empty()) << "Includes against the folder order, or of system headers above platform/:\n" << list;
}

// The check itself, on a small tree: each case adds one include to a file
// and says whether it is one the order forbids.
TEST(IncludeDirection, FindsEachKindOfBackInclude) {
  struct Case {
    const char* file;
    const char* include;
    const char* message;  // what the check says; nullptr: nothing
  };
  const Case cases[] = {
      {"modem/dialer.cpp", "app/directory.h",
       "modem/dialer.cpp includes app/directory.h"},  // a feature reaching up into the application
      {"modem/dialer.cpp", "accessories/accessories.h",
       "modem/dialer.cpp includes accessories/accessories.h"},  // siblings stay independent
      {"accessories/memo.cpp", "modem/modem.h", "accessories/memo.cpp includes modem/modem.h"},
      {"core/settings.cpp", "modem/modem.h", "core/settings.cpp includes modem/modem.h"},
      {"window/win.cpp", "core/state.h", "window/win.cpp includes core/state.h"},
      {"platform/files.cpp", "window/win.h", "platform/files.cpp includes window/win.h"},
      {"platform/files.cpp", "platform/linux/terminal.h",
       "platform/files.cpp includes platform/linux/terminal.h"},  // the interface knows no side
      {"app/editing.cpp", "platform/fake/fake_platform.h", "app/editing.cpp includes platform/fake/fake_platform.h"},
      {"app/main_loop.cpp", "modem/modem.h", nullptr},
      {"modem/dialer.cpp", "core/state.h", nullptr},
      {"core/directory.cpp", "window/dialog.h", nullptr},
      {"platform/linux/terminal.cpp", "platform/platform.h", nullptr},
      {"main/rlore.cpp", "platform/linux/linux_platform.h", nullptr},
      {"app/startup.cpp", "tests/support/fake_screen.h",
       "app/startup.cpp includes tests/support/fake_screen.h"},                        // tests sit above everything
      {"core/state.h", "<app/app_state.h>", "core/state.h includes app/app_state.h"},  // an angled include counts too
      {"window/win.cpp", "<vector>", nullptr},
      {"core/settings.cpp", "<termios.h>", "core/settings.cpp includes <termios.h>, a system header"},
      {"window/keys.cpp", "<unistd.h>", "window/keys.cpp includes <unistd.h>, a system header"},
      {"main/rlore.cpp", "<sys/ioctl.h>", "main/rlore.cpp includes <sys/ioctl.h>, a system header"},
      {"core/settings.cpp", "<cstdio>", nullptr},
      {"core/settings.cpp", "<stdio.h>", nullptr},
      {"platform/files.cpp", "<fcntl.h>", nullptr},  // the platform is where the system is known
      {"platform/linux/terminal.cpp", "<termios.h>", nullptr},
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
    if (c.message != nullptr) expected.push_back(c.message);
    EXPECT_EQ(wrong, expected) << c.file << " -> " << c.include;
  }
}

}  // namespace
