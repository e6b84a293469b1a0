// The shared key wait with events of other kinds beside the keys: those
// a screen names are served in order until a key comes, and those it does
// not name wait for a screen that does.
#include "core/key_wait.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/fake_screen.h"

namespace {

using platform::EventKind;

class KeyWait : public testing_support::FakeScreenTest {
 protected:
  KeyWait() { SetUpWindows(); }

  // NextKey taking folder changes, noting the watch of each.
  std::string KeyTakingChanges() {
    return core::NextKey("topic", {.kinds = {EventKind::kFolderChanged},
                                   .serve = [this](const platform::Event& e) { served_.push_back(e.id); }});
  }
  std::vector<int> served_;
};

TEST_F(KeyWait, ChangesAreServedUntilTheKeyComes) {
  fake_.ChangeFolder(7);
  fake_.ChangeFolder(8);
  fake_.Pause(1).Keys("x");
  EXPECT_EQ(KeyTakingChanges(), "x");
  EXPECT_EQ(served_, (std::vector<int>{7, 8}));
}

TEST_F(KeyWait, AWaitForKeysAloneLeavesTheChangesPending) {
  fake_.ChangeFolder(7);
  fake_.Keys("x").Pause(1).Keys("y");
  EXPECT_EQ(core::NextKey("topic"), "x");
  EXPECT_EQ(KeyTakingChanges(), "y");
  EXPECT_EQ(served_, (std::vector<int>{7}));
}

}  // namespace
