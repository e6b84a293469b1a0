// The number-matching rule as a table: the ways numbers are written, the
// prefixes one side may carry (country codes, a trunk 0 or 1, an outside
// line 9), extensions, and the short numbers that must not match the end
// of a longer one.
#include "core/number_match.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/directory_records.h"

namespace {

struct MatchCase {
  const char* caller;
  const char* directory;
  bool match;
};

TEST(NumberMatch, Table) {
  const MatchCase cases[] = {
      // The same digits, however written.
      {"5313546468", "(531) 354-6468", true},
      {"531.354.6468", "531 354 6468", true},
      {"5313546468", "[531]-354-6468", true},
      {"555-0101", "555 0101", true},
      // A prefix on either side.
      {"15313546468", "531-354-6468", true},
      {"+1 531 354 6468", "(531) 354-6468", true},
      {"5313546468", "+1-531-354-6468", true},
      {"02079460958", "2079460958", true},  // a trunk 0 in front
      {"442079460958", "2079460958", true},
      // The international form lacks the trunk 0 of the national one.
      {"442079460958", "020 7946 0958", true},
      {"02079460958", "+44 20 7946 0958", true},
      {"004930123456", "030 123456", true},
      {"0049301234", "030 1234", false},       // without its 0, too short
      {"02079460958", "12079460958", false},   // same length: no prefix was added
      {"3545551234", "9,354-555-1234", true},  // an outside line 9 in front
      {"5551234", "X1-555-1234", true},        // X: dialled without the prefix
      // Seven digits is the shortest end that counts.
      {"3545551234", "5551234", true},
      {"3545551234", "551234", false},
      {"911", "555-0911", false},
      {"0911", "911", false},
      {"911", "911", true},
      {"102", "555-0101 x102", false},
      // Different numbers.
      {"5313546468", "5313546469", false},
      {"5313546468", "53135464681", false},
      {"15551234", "25551234", false},  // as long as each other: no prefix
      // The extension is left out.
      {"4186569254", "+1-418-656-9254 x102", true},
      {"+14186569254", "418-656-9254 X102", true},
      {"4186569254", "418-656-9254 ext 102", true},
      {"tel:+1-418-656-9254;ext=102", "4186569254", true},
      {"4186569254102", "418-656-9254 x102", false},
      // Nothing to match.
      {"", "", false},
      {"", "555-0101", false},
      {"P", "", false},
      {"Private Number", "      ", false},
  };
  for (const MatchCase& c : cases) {
    EXPECT_EQ(core::NumbersMatch(c.caller, c.directory), c.match) << c.caller << " against " << c.directory;
    EXPECT_EQ(core::NumbersMatch(c.directory, c.caller), c.match) << c.directory << " against " << c.caller;
  }
}

TEST(NumberMatch, Digits) {
  EXPECT_EQ(core::NumberDigits("+1 (531) 354-6468 x102"), "15313546468");
  EXPECT_EQ(core::NumberDigits("x555-1234"), "5551234");
  EXPECT_EQ(core::NumberDigits("1-800-FLOWERS"), "1800");
  EXPECT_EQ(core::NumberDigits("   "), "");
}

TEST(NumberMatch, EntriesInDirectoryOrder) {
  core::DirectorySlots slots{};
  const std::vector<core::Entry> records = {
      testing_support::Record("Ann", "(531) 354-6468"),    testing_support::Record("Bob", "555-0101"),
      testing_support::Record("Cy", "+1 531 354 6468 x9"), testing_support::Record("", ""),
      testing_support::Record("Di", "531-354-6468"),
  };
  for (size_t i = 0; i < records.size(); ++i) slots[i + 1] = records[i];
  EXPECT_EQ(core::MatchingEntries(slots, 5, "15313546468"), (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(core::MatchingEntries(slots, 4, "15313546468"), (std::vector<int>{1, 3}));  // the count bounds it
  EXPECT_EQ(core::MatchingEntries(slots, 5, "5550101"), (std::vector<int>{2}));
  EXPECT_EQ(core::MatchingEntries(slots, 5, ""), std::vector<int>{});
  EXPECT_EQ(core::MatchingEntries(slots, 5, "9999999"), std::vector<int>{});
}

}  // namespace
