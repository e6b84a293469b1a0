// The harness of the in-process tests: a fresh fake platform, a temporary
// current directory with real files, and the window library set up as
// start-up leaves it (window 0 and the four dialog windows).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/fake/fake_platform.h"

namespace testing_support {

// A temporary directory made current for the life of the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }
  std::string Read(const std::string& name) const;  // "" when missing
  void Write(const std::string& name, const std::string& bytes) const;
  bool Exists(const std::string& name) const;

 private:
  std::string path_;
  std::string previous_;
};

// The whole content of a file ("" when it cannot be read).
std::string ReadWhole(const std::string& path);

// Resets every global of the window library and the dialogs.
void ResetWindowLibrary();

// Windows open besides window 0, for leak checks: found through the
// library's size query, which leaves its results alone for a handle that is
// not open.
int OpenWindowCount();

class FakeScreenTest : public ::testing::Test {
 protected:
  FakeScreenTest();
  ~FakeScreenTest() override;
  // Window 0 and windows 1 to 4 as start-up makes them.
  void SetUpWindows();
  // Runs body until it ends by going back to the main loop, by running out
  // of keys, or by returning. Returns which.
  enum class Ended { kReturned, kMainLoop, kSetupMenu, kScriptEnded, kExit };
  template <typename F>
  Ended RunFeature(F&& body) {
    try {
      body();
      return Ended::kReturned;
    } catch (const platform::ScriptEnded&) {
      return Ended::kScriptEnded;
    } catch (...) {
      return Classify();
    }
  }
  Ended Classify();

  TempDir dir_;
  platform::FakePlatform fake_;
};

}  // namespace testing_support
