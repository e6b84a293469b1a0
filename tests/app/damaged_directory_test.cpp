// A PHONELIS that failed to load is never lost: the first save after the
// failure moves it aside, under a name that overwrites no earlier copy,
// and says where it went, once; the saves after that are ordinary ones.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/directory_save.h"
#include "app/features.h"
#include "app/startup.h"
#include "core/directory.h"
#include "core/state.h"
#include "tests/app/directory_screen.h"
#include "tests/support/another_user.h"
#include "tests/support/message_watch.h"
#include "window/control.h"

namespace {

using testing_support::FileOf;
using testing_support::Numbered;

const std::string kKeptAs = " Damaged File Kept As PHONELIS.BAK ";

class DamagedDirectoryTest : public testing_support::DirectoryScreenTest {
 protected:
  DamagedDirectoryTest() : watch_(fake_) { platform::SetCurrent(&watch_); }
  ~DamagedDirectoryTest() override { platform::SetCurrent(&fake_); }

  // Loads PHONELIS as start-up does, then inserts a typed entry at entry 1.
  // False when the load failed (and showed the disk error).
  bool LoadThenInsert() {
    bool load = false;
    EXPECT_EQ(RunFeature([&] { load = app::LoadDirectoryOnScreen(); }), Ended::kReturned);
    core::State.CurrentEntry = 1;
    app::ShowPage();
    Insert("Inserted");
    return load;
  }
  void Insert(const std::string& name) {
    fake_.Keys(name + "\r555-0100\r\r");
    EXPECT_EQ(RunFeature([] { app::InsertEntry(); }), Ended::kReturned);
  }
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
      names.insert(entry.path().filename().string());
    return names;
  }

  testing_support::MessageWatch watch_;
};

struct DamageCase {
  const char* what;
  std::string bytes;
  int loaded;  // entries the load kept
};

std::string WithCount(const std::string& count, int records) {
  std::string file = FileOf(Numbered(records));
  return count + file.substr(file.find('\r'));
}

TEST_F(DamagedDirectoryTest, TheFirstSaveAfterAFailedLoadKeepsTheOldFileAside) {
  const std::string full = FileOf(Numbered(50));
  const DamageCase cases[] = {
      {"count above the records", WithCount("60", 50), 51},
      {"cut inside a record", full.substr(0, full.size() - 40), 50},
      {"a large file without line ends", std::string(300000, 'x'), 0},
      {"a count line that is not a number", WithCount("x5", 50), 0},
      {"a negative count", WithCount("-5", 50), 0},
      {"more entries than the count", WithCount("40", 50), 40},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(dir_.path() + "/PHONELIS.BAK");
    dir_.Write("PHONELIS", c.bytes);
    watch_.seen.clear();
    EXPECT_FALSE(LoadThenInsert());  // the disk error
    EXPECT_EQ(core::State.EntryCount, c.loaded + 1);
    EXPECT_TRUE(dir_.Read("PHONELIS.BAK") == c.bytes) << "the damaged file is not kept whole";
    EXPECT_EQ(dir_.Read("PHONELIS"), FileOf(Entries()));
    ASSERT_EQ(watch_.Containing("Kept As").size(), 1u);
    EXPECT_NE(watch_.Containing("Kept As")[0].find("║" + kKeptAs + "║"), std::string::npos)
        << watch_.Containing("Kept As")[0];

    // Later saves are ordinary: no message, no further copy.
    watch_.seen.clear();
    Insert("Second");
    EXPECT_TRUE(watch_.Containing("Kept As").empty());
    EXPECT_EQ(Names(), (std::set<std::string>{"PHONELIS", "PHONELIS.BAK"}));
    EXPECT_TRUE(dir_.Read("PHONELIS.BAK") == c.bytes);
  }
}

TEST_F(DamagedDirectoryTest, AnEarlierCopyIsNotOverwritten) {
  dir_.Write("PHONELIS.BAK", "kept by an earlier run");
  const std::string damaged = WithCount("9", 3);
  dir_.Write("PHONELIS", damaged);
  EXPECT_FALSE(LoadThenInsert());
  EXPECT_EQ(dir_.Read("PHONELIS.BAK"), "kept by an earlier run");
  EXPECT_EQ(dir_.Read("PHONELIS.B01"), damaged);
  ASSERT_EQ(watch_.Containing("Kept As").size(), 1u);
  EXPECT_NE(watch_.Containing("Kept As")[0].find(" Damaged File Kept As PHONELIS.B01 "), std::string::npos);
}

TEST_F(DamagedDirectoryTest, AGoodFileIsSavedWithoutACopy) {
  dir_.Write("PHONELIS", FileOf(Numbered(3)));
  EXPECT_TRUE(LoadThenInsert());
  EXPECT_EQ(Names(), std::set<std::string>{"PHONELIS"});
  EXPECT_TRUE(watch_.Containing("Kept As").empty());
}

// The run of a user who may not read PHONELIS but may write its folder: the
// load fails with the disk error, and no save replaces the file or moves it.
int SaveAfterAnUnreadableLoad(const std::string& dir) {
  if (::chdir(dir.c_str()) != 0) return 10;
  if (core::LoadDirectory().status != core::LoadStatus::kNoPermission) return 11;  // the load must fail so
  core::State.Directory[1] = testing_support::Record("Inserted", "555-0100", "");
  core::State.EntryCount = 1;
  for (int save = 0; save < 2; ++save) {
    try {
      app::SaveDirectory();
      return 12;  // the save must fail
    } catch (const window::ContinueAtMain&) {
    }
  }
  return 0;
}

TEST_F(DamagedDirectoryTest, AFileThisUserMayNotReadIsLeftAlone) {
  // Another user's PHONELIS of mode 0600 in a folder anyone may write (as
  // root the run is nobody's; otherwise the file is this user's, mode 0).
  const std::string dir = dir_.path() + "/shared";
  std::filesystem::create_directory(dir);
  const std::string old = FileOf(Numbered(50));
  dir_.Write("shared/PHONELIS", old);
  ASSERT_EQ(::chmod((dir + "/PHONELIS").c_str(), ::geteuid() == 0 ? 0600 : 0), 0);
  ASSERT_EQ(::chmod(dir.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(dir_.path().c_str(), 0755), 0);
  EXPECT_EQ(testing_support::RunAsOrdinaryUser(SaveAfterAnUnreadableLoad, dir), 0);
  ASSERT_EQ(::chmod((dir + "/PHONELIS").c_str(), 0600), 0);
  EXPECT_TRUE(dir_.Read("shared/PHONELIS") == old) << "the unreadable file was replaced";
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename().string());
  EXPECT_EQ(names, std::set<std::string>{"PHONELIS"});
}

TEST_F(DamagedDirectoryTest, AFailedFirstSaveLeavesTheDamagedFileInPlace) {
  // A full disk at the first save after a damaged load: PHONELIS stays as
  // it was, nothing is set aside, and the next save keeps it as usual.
  const std::string damaged = WithCount("9", 3);
  dir_.Write("PHONELIS", damaged);
  platform::SetCurrent(&fake_);  // whose saves fail
  fake_.fail_saves = true;
  EXPECT_EQ(RunFeature([] { app::LoadDirectoryOnScreen(); }), Ended::kReturned);
  app::ShowPage();
  fake_.Keys("Inserted\r555-0100\r\r");
  EXPECT_EQ(RunFeature([] { app::InsertEntry(); }), Ended::kMainLoop);  // the disk error
  EXPECT_EQ(Names(), std::set<std::string>{"PHONELIS"});
  EXPECT_EQ(dir_.Read("PHONELIS"), damaged);
  fake_.fail_saves = false;
  platform::SetCurrent(&watch_);
  Insert("Second");
  EXPECT_EQ(Names(), (std::set<std::string>{"PHONELIS", "PHONELIS.BAK"}));
  EXPECT_EQ(dir_.Read("PHONELIS.BAK"), damaged);
  EXPECT_EQ(dir_.Read("PHONELIS"), FileOf(Entries()));
  EXPECT_EQ(watch_.Containing("Kept As").size(), 1u);
}

}  // namespace
