/*
 * Gives each in-process test a world of its own: a temporary current directory, a fake platform
 * made current, and program globals reset at both ends. The fixture's members are built before its
 * constructor body, so the directory has changed by the time the platform is set. RunFeature hands
 * exceptions it does not know itself to Classify.
 */
#include "tests/support/fake_screen.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/startup.h"
#include "tests/support/program_state.h"
#include "window/control.h"
#include "window/dialog.h"
#include "window/events.h"
#include "window/win.h"

namespace testing_support {

TempDir::TempDir() {
  // mkdtemp writes the final name into this array, so it cannot be a string constant.
  char tmpl[] = "/tmp/ringlore-test-XXXXXX";
  char* made = ::mkdtemp(tmpl);
  if (made == nullptr) std::abort();
  path_ = made;
  previous_ = std::filesystem::current_path().string();
  std::filesystem::current_path(path_);
}

TempDir::~TempDir() {
  // With an error code neither call throws on a file system error, which would end the test
  // process from a destructor.
  std::error_code ec;
  std::filesystem::current_path(previous_, ec);
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::Read(const std::string& name) const { return ReadWhole(path_ + "/" + name); }

void TempDir::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(path_ + "/" + name, std::ios::binary);
  out << bytes;
}

bool TempDir::Exists(const std::string& name) const { return std::filesystem::exists(path_ + "/" + name); }

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

int OpenWindowCount() {
  int open = 0;
  for (int h = 1; h < window::kMaxWindows; ++h) {
    int rows = -1, cols = -1;
    window::WinGetSize(h, rows, cols);
    open += rows != -1;
  }
  return open;
}

void ResetWindowLibrary() {
  window::WinResetForTest();
  window::State = {};
  window::RemoveEventHooksForTest();
}

// Every test starts, and leaves, the program's globals as a fresh run has them.
FakeScreenTest::FakeScreenTest() {
  platform::SetCurrent(&fake_);
  ResetProgramState();
}

FakeScreenTest::~FakeScreenTest() {
  ResetProgramState();
  // The members die after this body, so the pointer is cleared while fake_ still exists.
  platform::SetCurrent(nullptr);
}

void FakeScreenTest::SetUpWindows() { app::SetUpWindows(); }

FakeScreenTest::Ended FakeScreenTest::Classify() {
  try {
    // Rethrows the exception being handled, so this works only inside a catch block; an unlisted
    // type passes on to the caller.
    throw;
  } catch (const window::ContinueAtMain&) {
    return Ended::kMainLoop;
  } catch (const window::ContinueAtSetupMenu&) {
    return Ended::kSetupMenu;
  } catch (const window::ExitProgram&) {
    return Ended::kExit;
  }
}

}  // namespace testing_support
