// The built program run in a directory with no terminal, as a script or
// another program runs it: its exit code and what it printed; and the
// directory's lock held as another Ringlore holds it.
#pragma once

#include <string>

#include "tests/support/fake_screen.h"

namespace testing_support {

struct ProgramRun {
  int exit_code = -1;
  std::string out, err;
};

// rlore with the arguments (shell words) in the folder, its input from the file
// input; env is put before the program ("NAME=value ...", or "env -u
// NAME").
ProgramRun RunProgram(const std::string& folder, const std::string& args, const std::string& input = "/dev/null",
                      const std::string& env = "");
inline ProgramRun RunProgram(const TempDir& dir, const std::string& args, const std::string& input = "/dev/null",
                             const std::string& env = "") {
  return RunProgram(dir.path(), args, input, env);
}

// Whether another process holds PHONELIS.LCK of dir locked.
bool DirectoryLockHeld(const TempDir& dir);

// PHONELIS.LCK of dir locked, as the Ringlore using the directory holds
// it, for the life of the object; the test fails when it cannot be.
class DirectoryLockHolder {
 public:
  explicit DirectoryLockHolder(const TempDir& dir);
  ~DirectoryLockHolder();
  DirectoryLockHolder(const DirectoryLockHolder&) = delete;
  DirectoryLockHolder& operator=(const DirectoryLockHolder&) = delete;
  void Release();

 private:
  int fd_ = -1;
};

}  // namespace testing_support
