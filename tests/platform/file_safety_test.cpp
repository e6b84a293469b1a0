// Saving and reading files that are not what they seem: a link planted at
// the name a save once used, a file with its own mode, owner or symbolic
// link, a file with several hard links, a FIFO or a device under a file's
// name, an endless file. Each save keeps the file it replaces as it was; no
// read hangs or grows without bound.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/fake/fake_platform.h"
#include "tests/support/another_user.h"
#include "tests/support/fake_screen.h"
#include "tests/support/tmux.h"

namespace {

using platform::ReadResult;

class FileSafetyTest : public ::testing::Test {
 protected:
  std::set<std::string> Names(const std::string& sub = "") const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path() + sub))
      names.insert(entry.path().filename().string());
    return names;
  }
  struct stat Stat(const std::string& name) const {
    struct stat st {};
    EXPECT_EQ(::lstat((dir_.path() + "/" + name).c_str(), &st), 0) << name;
    return st;
  }

  testing_support::TempDir dir_;
  platform::FakePlatform files_;  // the file routines are the shared ones
};

// Runs body in a child process in the current directory, ended by an
// alarm after ten seconds; its exit code, 128 + the signal that ended it.
int InChildWithin10s(int (*body)()) {
  pid_t pid = ::fork();
  if (pid == 0) {
    ::alarm(10);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(FileSafetyTest, ALinkPlantedAtTheOldTemporaryNameIsNeverOpened) {
  // Anyone who may write the folder could place these links; the save
  // must neither write through them nor rename them into place.
  for (const char* name : {"PHONELIS", "CONFDAT.DAT"}) {
    SCOPED_TRACE(name);
    const std::string victim = dir_.path() + "/victim-" + name;
    dir_.Write("victim-" + std::string(name), "not yours");
    dir_.Write(name, "old");
    std::filesystem::create_symlink(victim, dir_.path() + "/" + name + ".new");
    EXPECT_TRUE(files_.SaveFile(name, "new"));
    EXPECT_EQ(dir_.Read("victim-" + std::string(name)), "not yours");
    EXPECT_TRUE(S_ISREG(Stat(name).st_mode));
    EXPECT_EQ(dir_.Read(name), "new");
    EXPECT_EQ(std::filesystem::read_symlink(dir_.path() + "/" + name + ".new"), victim);
  }
  EXPECT_EQ(Names().size(), 6u);  // the three files of each name, nothing more
}

TEST_F(FileSafetyTest, ASaveKeepsTheModeOfTheFile) {
  const mode_t saved_umask = ::umask(022);
  for (mode_t mode : {0600, 0640, 0660, 0604, 0666}) {
    SCOPED_TRACE(mode);
    dir_.Write("PHONELIS", "old");
    ASSERT_EQ(::chmod((dir_.path() + "/PHONELIS").c_str(), mode), 0);
    EXPECT_TRUE(files_.SaveFile("PHONELIS", "new"));
    EXPECT_EQ(Stat("PHONELIS").st_mode & 07777, mode);
  }
  // A new file takes the usual mode.
  std::filesystem::remove(dir_.path() + "/PHONELIS");
  EXPECT_TRUE(files_.SaveFile("CONFDAT.DAT", "new"));
  EXPECT_EQ(Stat("CONFDAT.DAT").st_mode & 07777, 0644u);
  ::umask(saved_umask);
}

TEST_F(FileSafetyTest, ASaveKeepsTheOwnerOfTheFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user to save";
  for (const char* name : {"PHONELIS", "CONFDAT.DAT"}) {
    dir_.Write(name, "old");
    ASSERT_EQ(::chown((dir_.path() + "/" + name).c_str(), testing_support::OtherUid(), testing_support::OtherGid()), 0);
    ASSERT_EQ(::chmod((dir_.path() + "/" + name).c_str(), 0640), 0);
    EXPECT_TRUE(files_.SaveFile(name, "new"));
    struct stat st = Stat(name);
    EXPECT_EQ(st.st_uid, testing_support::OtherUid()) << name;
    EXPECT_EQ(st.st_gid, testing_support::OtherGid()) << name;
    EXPECT_EQ(st.st_mode & 07777, 0640u) << name;
  }
}

// getfacl's listing of a file in the test folder, without its name line.
std::string AclOf(const std::string& path) {
  return testing_support::ShellOutput("getfacl -cp " + testing_support::ShellQuoted(path) + " 2>&1");
}

TEST_F(FileSafetyTest, ASaveKeepsTheAclAndTheExtendedAttributes) {
  // A mode-0600 file of group nogroup that daemon may read and write: the
  // mask (rw) shows as the group bits, the group itself may do nothing.
  const std::string path = dir_.path() + "/PHONELIS";
  dir_.Write("PHONELIS", "old");
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(path.c_str(), 0, testing_support::OtherGid()), 0);
  }
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  if (std::system(("setfacl -m u:daemon:rw " + testing_support::ShellQuoted(path)).c_str()) != 0)
    GTEST_SKIP() << "setfacl cannot set an ACL here";
  ASSERT_EQ(::setxattr(path.c_str(), "user.ringlore-test", "kept", 4, 0), 0);
  const std::string before = AclOf(path);
  ASSERT_NE(before.find("user:daemon:rw-"), std::string::npos) << before;
  ASSERT_EQ(Stat("PHONELIS").st_mode & 07777, 0660u);  // the mask

  EXPECT_TRUE(files_.SaveFile("PHONELIS", "new"));
  EXPECT_EQ(dir_.Read("PHONELIS"), "new");
  EXPECT_EQ(AclOf(path), before);
  EXPECT_EQ(Stat("PHONELIS").st_mode & 07777, 0660u);
  char value[16] = {};
  EXPECT_EQ(::getxattr(path.c_str(), "user.ringlore-test", value, sizeof value), 4);
  EXPECT_STREQ(value, "kept");

  // Where the ACL is gone the file keeps its own group bits, not the mask,
  // and a folder's default ACL does not add to it.
  ASSERT_EQ(std::system(("setfacl -b " + testing_support::ShellQuoted(path)).c_str()), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
  ASSERT_EQ(std::system(("setfacl -d -m u:daemon:rw " + testing_support::ShellQuoted(dir_.path())).c_str()), 0);
  EXPECT_TRUE(files_.SaveFile("PHONELIS", "newer"));
  EXPECT_EQ(AclOf(path).find("daemon"), std::string::npos) << AclOf(path);
  EXPECT_EQ(Stat("PHONELIS").st_mode & 07777, 0600u);
}

TEST_F(FileSafetyTest, ASymbolicLinkStaysAndItsTargetIsSaved) {
  std::filesystem::create_directory(dir_.path() + "/shared");
  dir_.Write("shared/family.dat", "old");
  ASSERT_EQ(::chmod((dir_.path() + "/shared/family.dat").c_str(), 0600), 0);
  std::filesystem::create_symlink("shared/family.dat", dir_.path() + "/phonelis");  // found case-blind
  std::string bytes;
  EXPECT_EQ(files_.ReadFile("PHONELIS", bytes), ReadResult::kOk);
  EXPECT_EQ(bytes, "old");
  EXPECT_TRUE(files_.SaveFile("PHONELIS", "new"));
  EXPECT_EQ(std::filesystem::read_symlink(dir_.path() + "/phonelis"), "shared/family.dat");
  EXPECT_EQ(dir_.Read("shared/family.dat"), "new");
  EXPECT_EQ(Stat("shared/family.dat").st_mode & 07777, 0600u);
  EXPECT_EQ(Names("/shared"), std::set<std::string>{"family.dat"});
  EXPECT_EQ(Names(), (std::set<std::string>{"phonelis", "shared"}));
}

TEST_F(FileSafetyTest, AFileWithSeveralHardLinksIsRefusedAndKeptWhole) {
  dir_.Write("PHONELIS", "old");
  std::filesystem::create_hard_link(dir_.path() + "/PHONELIS", dir_.path() + "/other-folder-copy");
  EXPECT_TRUE(files_.HardLinked("PHONELIS"));
  EXPECT_FALSE(files_.SaveFile("PHONELIS", "new"));
  EXPECT_EQ(dir_.Read("PHONELIS"), "old");
  EXPECT_EQ(dir_.Read("other-folder-copy"), "old");
  EXPECT_EQ(Stat("PHONELIS").st_nlink, 2u);
  EXPECT_EQ(Names(), (std::set<std::string>{"PHONELIS", "other-folder-copy"}));
  // With one link left it saves again.
  std::filesystem::remove(dir_.path() + "/other-folder-copy");
  EXPECT_FALSE(files_.HardLinked("PHONELIS"));
  EXPECT_TRUE(files_.SaveFile("PHONELIS", "new"));
  EXPECT_EQ(dir_.Read("PHONELIS"), "new");
}

// Each returns 0 when the files under the odd names read as errors at
// once; the alarm ends a read that hangs or never ends.
int ReadsOfOddFiles() {
  platform::FakePlatform files;
  std::string bytes;
  for (const char* name : {"PHONELIS", "CONFDAT.DAT", "DIALLOG.LOG", "DANGLING"})
    if (files.ReadFile(name, bytes) != ReadResult::kError || !bytes.empty()) return 10;
  if (files.ReadFile("NOTHING", bytes) != ReadResult::kMissing) return 11;
  if (files.FileExists("DIALLOG.LOG") || files.OpenAppend("DIALLOG.LOG") != nullptr) return 12;
  if (files.OpenAppend("DEVICE") != nullptr) return 13;
  return 0;
}

// Saves PHONELIS in the folder arg: 0 when the save was refused and the
// file kept its bytes.
int SaveOverAReadOnlyFile(const std::string& folder) {
  if (::chdir(folder.c_str()) != 0) return 10;
  platform::FakePlatform files;
  if (files.SaveFile("PHONELIS", "2\r\nnew")) return 11;
  std::string bytes;
  return files.ReadFile("PHONELIS", bytes) == ReadResult::kOk && bytes == "1\r\nold" ? 0 : 12;
}

TEST_F(FileSafetyTest, AReadOnlyFileIsNotReplaced) {
  // The folder may be written, the file may not: as on DOS, the save
  // fails (the disk error) instead of replacing the file by a new one.
  const std::string folder = dir_.path() + "/home";
  std::filesystem::create_directory(folder);
  dir_.Write("home/PHONELIS", "1\r\nold");
  ASSERT_EQ(::chmod((folder + "/PHONELIS").c_str(), 0444), 0);
  ASSERT_EQ(::chmod(dir_.path().c_str(), 0755), 0);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(folder.c_str(), testing_support::OtherUid(), testing_support::OtherGid()), 0);
    ASSERT_EQ(::chown((folder + "/PHONELIS").c_str(), testing_support::OtherUid(), testing_support::OtherGid()), 0);
  }
  EXPECT_EQ(testing_support::RunAsOrdinaryUser(SaveOverAReadOnlyFile, folder), 0);
  EXPECT_EQ(Names("/home"), (std::set<std::string>{"PHONELIS"})) << "no temporary file is left";
}

TEST_F(FileSafetyTest, FifosDevicesAndLinksToNothingReadAsErrorsAtOnce) {
  ASSERT_EQ(::mkfifo((dir_.path() + "/PHONELIS").c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", dir_.path() + "/CONFDAT.DAT");
  ASSERT_EQ(::mkfifo((dir_.path() + "/fifo").c_str(), 0644), 0);
  std::filesystem::create_symlink("fifo", dir_.path() + "/DIALLOG.LOG");
  std::filesystem::create_symlink("/dev/null", dir_.path() + "/DEVICE");
  std::filesystem::create_symlink("unmounted/PHONELIS", dir_.path() + "/DANGLING");
  EXPECT_EQ(InChildWithin10s(ReadsOfOddFiles), 0);

  // A save replaces a FIFO or a link to a device and writes nothing through it.
  EXPECT_TRUE(files_.SaveFile("CONFDAT.DAT", "settings"));
  EXPECT_TRUE(S_ISREG(Stat("CONFDAT.DAT").st_mode));
  EXPECT_TRUE(files_.SaveFile("DIALLOG.LOG", "log"));
  EXPECT_TRUE(S_ISFIFO(Stat("fifo").st_mode));
  EXPECT_EQ(dir_.Read("DIALLOG.LOG"), "log");
}

TEST_F(FileSafetyTest, AReadStopsAtItsLimit) {
  // A sparse gigabyte: reading it whole would take a gigabyte of memory.
  dir_.Write("PHONELIS", "");
  std::filesystem::resize_file(dir_.path() + "/PHONELIS", 1ull << 30);
  std::string bytes;
  EXPECT_EQ(files_.ReadFile("PHONELIS", bytes, 100000), ReadResult::kOk);
  EXPECT_EQ(bytes, std::string(100000, '\0'));
}

TEST_F(FileSafetyTest, ReplacingADamagedFileKeepsItAndOverwritesNoEarlierCopy) {
  std::string kept_as = "stale";
  EXPECT_TRUE(files_.ReplaceDamagedFile("PHONELIS", "new", kept_as));
  EXPECT_EQ(kept_as, "");  // nothing to keep
  EXPECT_EQ(Names(), std::set<std::string>{"PHONELIS"});
  std::filesystem::remove(dir_.path() + "/PHONELIS");

  dir_.Write("phonelis", "damaged");
  dir_.Write("phonelis.bak", "earlier copy");  // the names are found case-blind
  dir_.Write("PHONELIS.B01", "an older one");
  ASSERT_EQ(::chmod((dir_.path() + "/phonelis").c_str(), 0640), 0);
  EXPECT_TRUE(files_.ReplaceDamagedFile("PHONELIS", "new", kept_as));
  EXPECT_EQ(kept_as, "PHONELIS.B02");
  EXPECT_EQ(dir_.Read("PHONELIS.B02"), "damaged");
  EXPECT_EQ(dir_.Read("phonelis"), "new");  // the name keeps its case
  EXPECT_EQ(Stat("phonelis").st_mode & 07777, 0640u);
  EXPECT_EQ(Stat("phonelis").st_nlink, 1u);
  EXPECT_EQ(dir_.Read("phonelis.bak"), "earlier copy");
  EXPECT_EQ(dir_.Read("PHONELIS.B01"), "an older one");
  EXPECT_EQ(Names(), (std::set<std::string>{"phonelis", "phonelis.bak", "PHONELIS.B01", "PHONELIS.B02"}));

  // A link is kept as it is, what it points to stays where it was, and
  // the name becomes a file of its own.
  std::filesystem::remove(dir_.path() + "/phonelis");
  dir_.Write("elsewhere", "damaged target");
  std::filesystem::create_symlink(dir_.path() + "/elsewhere", dir_.path() + "/PHONELIS");
  EXPECT_TRUE(files_.ReplaceDamagedFile("PHONELIS", "new", kept_as));
  EXPECT_EQ(kept_as, "PHONELIS.B03");
  EXPECT_EQ(std::filesystem::read_symlink(dir_.path() + "/PHONELIS.B03"), dir_.path() + "/elsewhere");
  EXPECT_EQ(dir_.Read("elsewhere"), "damaged target");
  EXPECT_TRUE(S_ISREG(Stat("PHONELIS").st_mode));
  EXPECT_EQ(dir_.Read("PHONELIS"), "new");
}

// A full disk: a tmpfs of 64 KiB, filled, in a mount namespace of a child
// of its own. The replace must fail and move nothing.
TEST_F(FileSafetyTest, AFailedReplaceOfADamagedFileMovesNothing) {
  std::filesystem::create_directory(dir_.path() + "/small");
  const std::string small = dir_.path() + "/small";
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", small.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0 || ::chdir(small.c_str()) != 0)
      ::_exit(77);
    std::ofstream("PHONELIS") << "damaged";
    {
      std::ofstream filler("filler");
      const std::string block(4096, 'f');
      while (filler.write(block.data(), block.size())) {
      }
    }
    platform::FakePlatform files;
    std::string kept_as = "stale";
    if (files.ReplaceDamagedFile("PHONELIS", std::string(100000, 'n'), kept_as)) ::_exit(1);
    if (!kept_as.empty()) ::_exit(2);
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) names.insert(entry.path().filename().string());
    if (names != std::set<std::string>{"PHONELIS", "filler"}) ::_exit(3);
    std::ifstream in("PHONELIS");
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ::_exit(bytes == "damaged" ? 0 : 4);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "this process may not mount a tmpfs in a namespace of its own";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the replace succeeded, 2: a copy was named, 3: files moved, 4: changed";
}

}  // namespace
