// The contacts tests' names for the real program's command-line run with
// no terminal (tests/support/program_run.h).
#pragma once

#include <string>

#include "tests/support/program_run.h"

namespace contacts_test {

using Ran = testing_support::ProgramRun;

// rlore in the folder (a TempDir, or a folder inside one).
inline Ran Rlore(const testing_support::TempDir& dir, const std::string& args, const std::string& input = "/dev/null",
                 const std::string& env = "") {
  return testing_support::RunProgram(dir, args, input, env);
}
inline Ran Rlore(const std::string& folder, const std::string& args, const std::string& input = "/dev/null",
                 const std::string& env = "") {
  return testing_support::RunProgram(folder, args, input, env);
}

}  // namespace contacts_test
