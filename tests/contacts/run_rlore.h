// Runs the real program's command-line operations in a test's directory,
// with no terminal: its exit code, standard output and standard error.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/fake_screen.h"
#include "tests/support/tmux.h"

namespace contacts_test {

struct Ran {
  int exit_code = -1;
  std::string out, err;
};

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs rlore in the folder. args are shell words; env is put before the
// program ("NAME=value ...", or "env -u NAME").
inline Ran Rlore(const std::string& folder, const std::string& args, const std::string& input = "/dev/null",
                 const std::string& env = "") {
  using testing_support::ShellQuoted;
  std::string command = "cd " + ShellQuoted(folder) + " && " + env + (env.empty() ? "" : " ") +
                        ShellQuoted(RINGLORE_BINARY) + " " + args + " <" + input + " >.out 2>.err";
  int status = std::system(command.c_str());
  Ran r;
  r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = ReadText(folder + "/.out");
  r.err = ReadText(folder + "/.err");
  return r;
}

inline Ran Rlore(const testing_support::TempDir& dir, const std::string& args, const std::string& input = "/dev/null",
                 const std::string& env = "") {
  return Rlore(dir.path(), args, input, env);
}

}  // namespace contacts_test
