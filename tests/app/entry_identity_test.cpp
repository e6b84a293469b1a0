// Each entry keeps its identity for the run while the user inserts,
// deletes, sorts and edits, and while an import adds entries: the identity
// follows the entry, not its slot.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/features.h"
#include "contacts/directory_merge.h"
#include "core/entry.h"
#include "core/state.h"
#include "tests/app/directory_screen.h"

namespace {

using testing_support::Record;

const std::string kEsc = "\x1B";

class EntryIdentityTest : public testing_support::DirectoryScreenTest {
 protected:
  std::vector<core::EntryId> Ids() const {
    std::vector<core::EntryId> ids;
    for (int i = 1; i <= core::State.EntryCount; ++i) ids.push_back(core::State.Directory[i].id);
    return ids;
  }
};

TEST_F(EntryIdentityTest, FollowsTheEntryThroughInsertEditDeleteAndSort) {
  Use({Record("Dora"), Record("Bob"), Record("Cy"), Record("Ann")}, 3);
  const std::vector<core::EntryId> start = Ids();
  EXPECT_EQ(std::set<core::EntryId>(start.begin(), start.end()).size(), 4u);
  EXPECT_EQ(std::set<core::EntryId>(start.begin(), start.end()).count(0), 0u);

  // Ins at entry 3: a new identity there, the others shifted with their entries.
  fake_.Key(kEsc).Key(kEsc).Key(kEsc);
  ASSERT_EQ(RunFeature([] { app::InsertEntry(); }), Ended::kReturned);
  std::vector<core::EntryId> ids = Ids();
  ASSERT_EQ(ids.size(), 5u);
  const core::EntryId inserted = ids[2];
  EXPECT_EQ(std::set<core::EntryId>(start.begin(), start.end()).count(inserted), 0u);
  EXPECT_EQ(ids, (std::vector<core::EntryId>{start[0], start[1], inserted, start[2], start[3]}));

  // An edit keeps it.
  core::State.CurrentEntry = 2;
  fake_.Keys("\b\b\bRob\r\r\r");
  ASSERT_EQ(RunFeature([] { app::EditEntry(); }), Ended::kReturned);
  EXPECT_EQ(core::State.Directory[2].name.substr(0, 3), "Rob");
  EXPECT_EQ(core::State.Directory[2].id, start[1]);

  // A delete closes the gap; the entries after it keep theirs.
  core::State.CurrentEntry = 3;
  fake_.Keys("y");
  ASSERT_EQ(RunFeature([] { app::DeleteEntry(); }), Ended::kReturned);
  EXPECT_EQ(Ids(), (std::vector<core::EntryId>{start[0], start[1], start[2], start[3]}));

  // A sort moves each entry with its identity.
  ASSERT_EQ(RunFeature([] { app::SortEntries(); }), Ended::kReturned);
  EXPECT_EQ(core::State.Directory[1].name.substr(0, 3), "Ann");
  EXPECT_EQ(Ids(), (std::vector<core::EntryId>{start[3], start[2], start[0], start[1]}));
}

TEST_F(EntryIdentityTest, AnImportKeepsTheEntriesThereAndGivesTheAddedNewOnes) {
  Use({Record("Ann", "1"), Record("Bob", "2")});
  const std::vector<core::EntryId> start = Ids();
  contacts::DirectoryMerge merge = contacts::StartMerge(core::State.Directory, core::State.EntryCount);
  contacts::BeginFile(merge);
  EXPECT_TRUE(contacts::MergeRecord(merge, core::EntryRecord(Record("Cy", "3"))));
  EXPECT_FALSE(contacts::MergeRecord(merge, core::EntryRecord(Record("Ann", "1"))));
  contacts::FinishMerge(merge, core::State.Directory, core::State.EntryCount);
  ASSERT_EQ(core::State.EntryCount, 3);
  EXPECT_EQ(core::State.Directory[3], Record("Cy", "3"));
  const std::vector<core::EntryId> ids = Ids();
  EXPECT_EQ(ids[0], start[0]);
  EXPECT_EQ(ids[1], start[1]);
  EXPECT_NE(ids[2], 0u);
  EXPECT_NE(ids[2], start[0]);
  EXPECT_NE(ids[2], start[1]);
}

}  // namespace
