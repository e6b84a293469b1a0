// The search over the whole record of each entry: a to z compared as
// capitals, every other code as it is, and a text that runs from one field
// into the next found as in the stored record.
#include "core/directory_search.h"

#include <gtest/gtest.h>

#include "tests/support/directory_records.h"

namespace {

TEST(FindMatchTest, CapitalsOnlyForAToZ) {
  core::DirectorySlots slots;
  slots.fill(testing_support::Record(""));
  slots[1] = testing_support::Record("\x84rger");  // code page 437 small a with diaeresis
  slots[2] = testing_support::Record("[bracket]");
  EXPECT_EQ(core::FindMatch(slots, 2, "\x8E", 1), 0);  // capital A with diaeresis
  EXPECT_EQ(core::FindMatch(slots, 2, "\x84RGER", 1), 1);
  EXPECT_EQ(core::FindMatch(slots, 2, "{", 1), 0);
  EXPECT_EQ(core::FindMatch(slots, 2, "[B", 1), 2);
  EXPECT_EQ(core::FindMatch(slots, 2, "[B", 3), 0);
}

TEST(FindMatchTest, ATextMayRunFromOneFieldIntoTheNext) {
  core::DirectorySlots slots;
  slots[1] = testing_support::Record("Ann", "555-0101", "night");
  slots[2] = testing_support::Record(std::string(20, 'x') + "Q", "R5", "");
  EXPECT_EQ(core::FindMatch(slots, 2, "qr5", 1), 2);  // the name's last letter, the number's first
  EXPECT_EQ(core::FindMatch(slots, 2, "0101" + std::string(22, ' ') + "NIGHT", 1), 1);
  EXPECT_EQ(core::FindMatch(slots, 2, "", 2), 2);  // an empty text: the first slot looked at
  EXPECT_EQ(core::FindMatch(slots, 2, "zzz", 1), 0);
}

}  // namespace
