// Files under their DOS names in the current directory: found whatever the
// case of the name, created capitalised, and saved whole or not at all.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/fake/fake_platform.h"
#include "tests/support/another_user.h"
#include "tests/support/fake_screen.h"

namespace {

using platform::ReadResult;

class FilesTest : public ::testing::Test {
 protected:
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
      names.insert(entry.path().filename().string());
    return names;
  }

  testing_support::TempDir dir_;
  platform::FakePlatform files_;  // the file routines are the shared ones
};

TEST_F(FilesTest, AnExistingFileIsFoundWhateverTheCase) {
  dir_.Write("phonelis", "2\r\nold");
  dir_.Write("Confdat.Dat", "conf");
  std::string bytes;
  EXPECT_EQ(files_.ReadFile("PHONELIS", bytes), ReadResult::kOk);
  EXPECT_EQ(bytes, "2\r\nold");
  EXPECT_EQ(files_.ReadFile("CONFDAT.DAT", bytes), ReadResult::kOk);
  EXPECT_EQ(bytes, "conf");
  EXPECT_TRUE(files_.FileExists("PHONELIS"));
  EXPECT_TRUE(files_.FileExists("confdat.dat"));

  // Saving replaces that file under its own name.
  EXPECT_TRUE(files_.SaveFile("PHONELIS", "1\r\nnew"));
  EXPECT_EQ(dir_.Read("phonelis"), "1\r\nnew");
  EXPECT_EQ(Names(), (std::set<std::string>{"phonelis", "Confdat.Dat"}));
}

TEST_F(FilesTest, ANewFileGetsTheCapitalisedName) {
  EXPECT_TRUE(files_.SaveFile("confdat.dat", "x"));
  auto log = files_.OpenAppend("diallog.log");
  ASSERT_NE(log, nullptr);
  EXPECT_TRUE(log->Write("one"));
  EXPECT_TRUE(log->Close());
  EXPECT_EQ(Names(), (std::set<std::string>{"CONFDAT.DAT", "DIALLOG.LOG"}));
  // Appending goes on at the end of the file, found case-blind.
  std::filesystem::rename(dir_.path() + "/DIALLOG.LOG", dir_.path() + "/DialLog.log");
  log = files_.OpenAppend("DIALLOG.LOG");
  ASSERT_NE(log, nullptr);
  EXPECT_TRUE(log->Write("two\r\n"));
  log.reset();  // closing on destruction
  EXPECT_EQ(dir_.Read("DialLog.log"), "onetwo\r\n");
}

TEST_F(FilesTest, MissingFilesAndDirectories) {
  std::string bytes = "stale";
  EXPECT_EQ(files_.ReadFile("PHONELIS", bytes), ReadResult::kMissing);
  EXPECT_EQ(bytes, "");
  EXPECT_FALSE(files_.FileExists("PHONELIS"));
  std::filesystem::create_directory(dir_.path() + "/PHONELIS");
  EXPECT_FALSE(files_.FileExists("PHONELIS"));
  EXPECT_EQ(files_.ReadFile("PHONELIS", bytes), ReadResult::kError);
  // A directory in the file's place cannot be replaced: the save fails and
  // leaves nothing beside it.
  EXPECT_FALSE(files_.SaveFile("PHONELIS", "data"));
  EXPECT_TRUE(std::filesystem::is_directory(dir_.path() + "/PHONELIS"));
  EXPECT_EQ(Names(), (std::set<std::string>{"PHONELIS"}));
}

TEST_F(FilesTest, ALeftoverTemporaryFileDoesNotStopASave) {
  // A save never opens a name it did not just create, so a file left by
  // an older run (or put there by someone else) stays as it is.
  dir_.Write("PHONELIS", "old");
  dir_.Write("PHONELIS.new", "half written by a run that died");
  EXPECT_TRUE(files_.SaveFile("PHONELIS", "new"));
  EXPECT_EQ(dir_.Read("PHONELIS"), "new");
  EXPECT_EQ(dir_.Read("PHONELIS.new"), "half written by a run that died");
  EXPECT_EQ(Names(), (std::set<std::string>{"PHONELIS", "PHONELIS.new"}));
}

TEST_F(FilesTest, FindDataFileLooksInTheCurrentDirectoryFirst) {
  dir_.Write("readme.doc", "help");
  EXPECT_EQ(files_.FindDataFile("README.DOC"), std::filesystem::current_path().string() + "/readme.doc");
}

// In a directory the user may not write, the save fails and the old file
// stays whole; once the directory is writable again the next save works.
// The permissions are only enforced for an ordinary user, so the save runs
// as one.
int SaveInReadOnlyDirectory(const std::string& dir) {
  if (::chdir(dir.c_str()) != 0) return 10;
  platform::FakePlatform files;
  if (files.SaveFile("PHONELIS", "new contents")) return 11;
  std::string bytes;
  if (files.ReadFile("PHONELIS", bytes) != ReadResult::kOk || bytes != "old contents") return 12;
  if (std::distance(std::filesystem::directory_iterator("."), {}) != 1) return 13;  // nothing left beside it
  return 0;
}

int SaveInWritableDirectory(const std::string& dir) {
  if (::chdir(dir.c_str()) != 0) return 10;
  platform::FakePlatform files;
  if (!files.SaveFile("PHONELIS", "new contents")) return 11;
  return 0;
}

TEST_F(FilesTest, AFailedSaveLeavesTheOldFile) {
  const std::string dir = dir_.path() + "/readonly";
  std::filesystem::create_directory(dir);
  dir_.Write("readonly/PHONELIS", "old contents");
  ASSERT_EQ(::chmod(dir_.path().c_str(), 0755), 0);
  if (::geteuid() == 0) {  // the save runs as "nobody", who must own them
    ASSERT_EQ(::chown(dir.c_str(), testing_support::OtherUid(), testing_support::OtherGid()), 0);
    ASSERT_EQ(::chown((dir + "/PHONELIS").c_str(), testing_support::OtherUid(), testing_support::OtherGid()), 0);
  }
  ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
  EXPECT_EQ(testing_support::RunAsOrdinaryUser(SaveInReadOnlyDirectory, dir), 0);
  EXPECT_EQ(dir_.Read("readonly/PHONELIS"), "old contents");

  ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
  EXPECT_EQ(testing_support::RunAsOrdinaryUser(SaveInWritableDirectory, dir), 0);
  EXPECT_EQ(dir_.Read("readonly/PHONELIS"), "new contents");
}

}  // namespace
