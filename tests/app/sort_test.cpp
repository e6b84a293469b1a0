// Sort: byte order over the whole record, the already-in-order check that
// neither writes nor redraws, and the Shell sort against a reference.
#include "app/sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "app/features.h"
#include "core/directory.h"
#include "core/state.h"
#include "tests/app/directory_screen.h"
#include "window/dialog.h"
#include "window/win.h"

namespace {

using testing_support::FileOf;
using testing_support::Record;

class SortTest : public testing_support::DirectoryScreenTest {
 protected:
  Ended Sort() {
    return RunFeature([] { app::SortEntries(); });
  }
};

TEST_F(SortTest, SortsByTheWholeRecordInByteOrder) {
  Use({Record("smith", "1"), Record("Smith", "2", "b"), Record("", " 9"), Record("Zed"), Record("adams"),
       Record("Smith", "2", "a"), Record("Smith", "1"), Record("Smit"), core::Entry(), Record("Zed")},
      3);
  EXPECT_EQ(Sort(), Ended::kReturned);
  // Blank names first (the blank record before a blank name with a
  // number), a shorter name before a longer one that starts with it, equal
  // names by number and then notes, capitals before small letters.
  const std::vector<core::Entry> want = {core::Entry(),
                                         Record("", " 9"),
                                         Record("Smit"),
                                         Record("Smith", "1"),
                                         Record("Smith", "2", "a"),
                                         Record("Smith", "2", "b"),
                                         Record("Zed"),
                                         Record("Zed"),
                                         Record("adams"),
                                         Record("smith", "1")};
  EXPECT_EQ(Entries(), want);
  EXPECT_EQ(dir_.Read("PHONELIS"), FileOf(want));
  // The highlight stays on position 3, which now holds another entry.
  EXPECT_EQ(core::State.CurrentEntry, 3);
  EXPECT_EQ(Text(6, 2, 5), "Smit ");
  EXPECT_EQ(fake_.AttrAt(6, 2), 0x70);
  EXPECT_TRUE(window::ClockIsOn());
}

TEST_F(SortTest, InOrderDirectoryIsNeitherWrittenNorRedrawn) {
  struct Case {
    const char* what;
    std::vector<core::Entry> records;
  } cases[] = {
      {"no entries", {}},
      {"one entry", {Record("Zed")}},
      {"in order, equal records too", {core::Entry(), Record("Ann"), Record("Ann"), Record("Bob"), Record("bob")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Use(c.records, 1);
    // A mark in a list cell that a redraw would wipe.
    window::WinLocate(0, 17, 79);
    window::WinPrint(0, "*");
    window::ScreenUpdate();
    const std::string screen = fake_.ScreenText();
    EXPECT_EQ(Sort(), Ended::kReturned);
    EXPECT_FALSE(dir_.Exists("PHONELIS"));
    EXPECT_EQ(fake_.ScreenText(), screen);
    EXPECT_TRUE(window::ClockIsOn());
  }
}

TEST_F(SortTest, FailedSaveKeepsTheSortedOrderInMemory) {
  Use({Record("b"), Record("a")}, 1);
  fake_.fail_saves = true;
  EXPECT_EQ(Sort(), Ended::kMainLoop);
  EXPECT_EQ(Entries(), (std::vector<core::Entry>{Record("a"), Record("b")}));
  EXPECT_TRUE(window::ClockIsOn());
}

// Random records from a small alphabet, so that many share long prefixes
// and some are equal.
std::vector<core::Entry> RandomRecords(int count, unsigned seed) {
  std::mt19937 rng(seed);
  const std::string alphabet = " aAbB9\xE1";
  std::vector<core::Entry> records;
  for (int i = 0; i < count; ++i) {
    std::string r(89, ' ');
    for (int k : {0, 1, 2, 3, 21, 22, 51, 87, 88}) r[k] = alphabet[rng() % alphabet.size()];
    records.push_back(core::EntryFromRecord(r, core::NewEntryId()));
  }
  return records;
}

TEST(ShellSortTest, AgreesWithAReferenceSortOnUnsignedBytes) {
  for (int count : {2, 3, 7, 100, 1000}) {
    SCOPED_TRACE(count);
    auto records = RandomRecords(count, static_cast<unsigned>(count));
    core::DirectorySlots slots;
    slots.fill(core::MakeEntry("untouched"));
    std::copy(records.begin(), records.end(), slots.begin() + 1);
    app::ShellSortEntries(slots, count);
    std::sort(records.begin(), records.end(), [](const core::Entry& ea, const core::Entry& eb) {
      const std::string a = core::EntryRecord(ea), b = core::EntryRecord(eb);
      return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
      });
    });
    EXPECT_TRUE(std::equal(records.begin(), records.end(), slots.begin() + 1));
    EXPECT_TRUE(app::EntriesInOrder(slots, count));
    EXPECT_EQ(slots[0], core::MakeEntry("untouched"));
    EXPECT_EQ(slots[count + 1], core::MakeEntry("untouched"));
  }
}

TEST(ShellSortTest, InOrderCheckFindsASingleInversion) {
  core::DirectorySlots slots;
  for (int i = 1; i <= 5; ++i) slots[i] = Record(std::string(1, static_cast<char>('a' + i)));
  EXPECT_TRUE(app::EntriesInOrder(slots, 5));
  std::swap(slots[4], slots[5]);
  EXPECT_FALSE(app::EntriesInOrder(slots, 5));
  EXPECT_TRUE(app::EntriesInOrder(slots, 4));  // only slots 1 to count count
}

}  // namespace
