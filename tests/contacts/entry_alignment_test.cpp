// Telling which entry now was which at the last sync, by content alone.
#include <gtest/gtest.h>

#include "contacts/entry_alignment.h"
#include "tests/support/directory_records.h"

namespace {

using testing_support::RecordText;

// The three differ in name, number and kind, so no one of them can pass for an edit of another.
const std::string kA = RecordText("Able, Ann", "555 0001", "cell"), kB = RecordText("Baker, Bob", "555 0002", "work"),
                  kC = RecordText("Cole, Cy", "555 0003", "home");

TEST(EntryAlignment, TellsEditsFromDeletesAndAdds) {
  struct Case {
    const char* what;
    std::vector<std::string> then, also, now;
    // One value for each entry of now: its index in then, or -1 for an added entry. An index of
    // then that does not appear was deleted.
    std::vector<int> want;
  };
  // For two numbers of one name, "2, home" is found unchanged at index 1, which leaves "9, cell"
  // to be the edit of "1, cell" at index 0. For the edit nearest its place, the new Ann could be
  // either old one by name; it stands after Baker as the old index 2 did, so it gets 2 and index 0
  // counts as deleted.
  const Case cases[] = {
      {"unchanged", {kA, kB, kC}, {}, {kA, kB, kC}, {0, 1, 2}},
      {"sorted", {kA, kB, kC}, {}, {kC, kA, kB}, {2, 0, 1}},
      {"a new number", {kA, kB, kC}, {}, {kA, RecordText("Baker, Bob", "555 0999", "work"), kC}, {0, 1, 2}},
      {"a new name", {kA, kB, kC}, {}, {kA, RecordText("Baker, Rob", "555 0002", "work"), kC}, {0, 1, 2}},
      {"a new name and number: deleted and added",
       {kA, kB, kC},
       {},
       {kA, RecordText("Dunn, Di", "555 0004", "work"), kC},
       {0, -1, 2}},
      {"deleted", {kA, kB, kC}, {}, {kA, kC}, {0, 2}},
      {"added", {kA, kC}, {}, {kA, kB, kC}, {0, -1, 1}},
      {"equal entries keep their order", {kA, kA, kB}, {}, {kA, kB, kA}, {0, 2, 1}},
      {"one of two equal entries deleted", {kA, kA}, {}, {kA}, {0}},
      {"two numbers of one name: the one that kept its kind",
       {RecordText("Able, Ann", "1", "cell"), RecordText("Able, Ann", "2", "home")},
       {},
       {RecordText("Able, Ann", "2", "home"), RecordText("Able, Ann", "9", "cell")},
       {1, 0}},
      {"the edit nearest its place",
       {RecordText("Able, Ann", "1"), kB, RecordText("Able, Ann", "2")},
       {},
       {kB, RecordText("Able, Ann", "3")},
       {1, 2}},
      {"the card's version counts as the same",
       {kA, kB},
       {"", RecordText("Baker, Bob", "555 0777", "work")},
       {kA, RecordText("Baker, Bob", "555 0777", "work")},
       {0, 1}},
  };
  for (const Case& c : cases) {
    // The result is only a list of indices, so the trace tells which case failed.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(contacts::AlignEntries(c.then, c.also, c.now), c.want);
  }
}

}  // namespace
