// The one-run lock of the built program, without a terminal: what stands
// at the lock file's name (a directory, a FIFO, a link, another user's
// file) stops both the full-screen program and an import with a line that
// says why; the lock's name does not follow the case of PHONELIS's; a run
// that holds the lock removes what killed saves left; closed standard
// streams do not end up in the lock file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/support/another_user.h"
#include "tests/support/directory_records.h"
#include "tests/support/fake_screen.h"
#include "tests/support/program_run.h"

namespace {

using testing_support::FileOf;
using testing_support::RecordText;

const std::string kCard = "BEGIN:VCARD\nVERSION:3.0\nFN:Mo\nTEL;TYPE=CELL:555\nEND:VCARD\n";

struct Ran {
  int exit_code = -1;
  std::string err;
};

// What the other user's run is: the program, its folder and arguments,
// and the folder its output goes to.
std::string run_program, run_dir, output_dir;
std::vector<std::string> run_args;

// Runs the program in run_dir with input /dev/null, standard output to
// "out" and standard error to "err" in output_dir. The exit code is the
// program's.
int RunProgram(const std::string&) {
  int in = ::open("/dev/null", O_RDONLY);
  int out = ::open((output_dir + "/out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  int err = ::open((output_dir + "/err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (::chdir(run_dir.c_str()) != 0) return 120;
  if (in < 0 || out < 0 || err < 0) return 121;
  ::dup2(in, 0);
  ::dup2(out, 1);
  ::dup2(err, 2);
  std::vector<char*> argv{run_program.data()};
  for (std::string& a : run_args) argv.push_back(a.data());
  argv.push_back(nullptr);
  ::execv(argv[0], argv.data());
  return 127;
}

Ran RunAs(bool other_user, const testing_support::TempDir& dir, const std::vector<std::string>& args) {
  run_dir = dir.path();
  std::filesystem::remove(output_dir + "/out");
  std::filesystem::remove(output_dir + "/err");
  run_args = args;
  Ran r;
  if (other_user) {
    r.exit_code = testing_support::RunAsOrdinaryUser(RunProgram, "");
  } else {
    pid_t pid = ::fork();
    if (pid == 0) ::_exit(RunProgram(""));
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::ifstream in(output_dir + "/err");
  r.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return r;
}

class DirectoryLock : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    run_program = testing_support::ProgramForOtherUser(RINGLORE_BINARY, why);
    if (run_program.empty()) GTEST_SKIP() << why;
    // Anyone may write the folder and the directory, as in a shared one.
    ASSERT_EQ(::chmod(dir_.path().c_str(), 0777), 0);
    ASSERT_EQ(::chmod(output_.path().c_str(), 0777), 0);
    output_dir = output_.path();
    dir_.Write("PHONELIS", before_);
    ASSERT_EQ(::chmod((dir_.path() + "/PHONELIS").c_str(), 0666), 0);
    dir_.Write("a.vcf", kCard);
  }
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
      names.insert(entry.path().filename().string());
    return names;
  }

  testing_support::TempDir output_;
  testing_support::TempDir dir_;
  const std::string before_ = FileOf({RecordText("Kept", "1")});
};

TEST_F(DirectoryLock, WhatStandsAtTheLockFilesNameStopsEveryRun) {
  const std::string lock = dir_.path() + "/PHONELIS.LCK";
  struct Case {
    const char* what;
    void (*plant)(const std::string& lock, const std::string& dir);
    std::string why;
  };
  const Case cases[] = {
      {"a directory", [](const std::string& l, const std::string&) { std::filesystem::create_directory(l); },
       "PHONELIS.LCK is a directory, not a lock file: remove it"},
      {"a FIFO", [](const std::string& l, const std::string&) { ASSERT_EQ(::mkfifo(l.c_str(), 0666), 0); },
       "PHONELIS.LCK is a FIFO, not a lock file: remove it"},
      {"a symbolic link",
       [](const std::string& l, const std::string& d) { std::filesystem::create_symlink(d + "/a.vcf", l); },
       "PHONELIS.LCK is a symbolic link, not a lock file: remove it"},
      // Root's file of mode 0600 for nobody's run; this user's of mode 0
      // when the tests are not root.
      {"another user's file",
       [](const std::string& l, const std::string&) {
         int fd = ::open(l.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
         ASSERT_GE(fd, 0);
         ::close(fd);
         if (::geteuid() != 0) {
           ASSERT_EQ(::chmod(l.c_str(), 0), 0);
         }
       },
       ::geteuid() == 0 ? "PHONELIS.LCK cannot be opened: permission denied (it belongs to another user): remove it"
                        : "PHONELIS.LCK cannot be opened: permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.plant(lock, dir_.path());
    Ran import = RunAs(true, dir_, {"--import", "a.vcf"});
    EXPECT_EQ(import.exit_code, 1);
    EXPECT_EQ(import.err, "rlore: " + c.why + "; nothing was imported\n");
    Ran screen = RunAs(true, dir_, {"/N"});
    EXPECT_EQ(screen.exit_code, 1);
    EXPECT_EQ(screen.err, c.why + "\n");
    EXPECT_EQ(dir_.Read("PHONELIS"), before_);
    EXPECT_EQ(dir_.Read("a.vcf"), kCard);
    std::filesystem::remove(lock);
  }
  // With the name free, the import goes ahead.
  EXPECT_EQ(RunAs(true, dir_, {"--import", "a.vcf"}).exit_code, 0);
  EXPECT_NE(dir_.Read("PHONELIS"), before_);
}

TEST_F(DirectoryLock, AFolderNothingCanBeWrittenInRunsWithoutOne) {
  // Nothing can be saved there either: the export, and the import that
  // then fails at its save, run without a lock.
  ASSERT_EQ(::chmod(dir_.path().c_str(), 0555), 0);
  Ran import = RunAs(true, dir_, {"--import", "a.vcf"});
  ASSERT_EQ(::chmod(dir_.path().c_str(), 0777), 0);
  EXPECT_EQ(import.exit_code, 1);
  EXPECT_EQ(import.err.find("PHONELIS.LCK"), std::string::npos) << import.err;
  EXPECT_NE(import.err.find("PHONELIS: cannot be saved"), std::string::npos) << import.err;
  EXPECT_EQ(dir_.Read("PHONELIS"), before_);
}

TEST_F(DirectoryLock, OneLockNameWhateverTheCaseOfTheDirectoryFile) {
  std::filesystem::rename(dir_.path() + "/PHONELIS", dir_.path() + "/phonelis");
  // Another run holds the folder's lock.
  int holder = ::open((dir_.path() + "/PHONELIS.LCK").c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
  ASSERT_EQ(::write(holder, "4242\n", 5), 5);
  Ran r = RunAs(false, dir_, {"--import", "a.vcf"});
  ::close(holder);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err, "rlore: PHONELIS is in use by another Ringlore (process 4242); nothing was imported\n");
  EXPECT_EQ(dir_.Read("phonelis"), before_);
  std::filesystem::remove(dir_.path() + "/PHONELIS.LCK");
  // Unheld, the lock taken is PHONELIS.LCK, not phonelis.LCK.
  EXPECT_EQ(RunAs(false, dir_, {"--import", "a.vcf"}).exit_code, 0);
  EXPECT_EQ(Names(), (std::set<std::string>{"a.vcf", "phonelis", "PHONELIS.LCK"}));
}

TEST_F(DirectoryLock, TheHolderRemovesWhatKilledSavesLeft) {
  const std::set<std::string> leftovers = {"PHONELIS.Ab3dEf9h.rlore-tmp", "PHONELIS.00000000.rlore-tmp",
                                           "CONFDAT.DAT.xYz12345.rlore-tmp"};
  // What a person may have put there, and what is not a save's file.
  const std::set<std::string> kept = {"PHONELIS.Original", "PHONELIS.Ab3dEf9h.rlore-tmp.mine",
                                      "PHONELIS.short.rlore-tmp", "OTHER.Ab3dEf9h.rlore-tmp"};
  for (const auto& name : leftovers) dir_.Write(name, "half a save");
  for (const auto& name : kept) dir_.Write(name, "mine");
  std::filesystem::create_directory(dir_.path() + "/PHONELIS.dirdirdi.rlore-tmp");

  // While another run holds the lock, nothing is removed.
  testing_support::DirectoryLockHolder holder(dir_);
  EXPECT_EQ(RunAs(false, dir_, {"--import", "a.vcf"}).exit_code, 1);
  holder.Release();
  for (const auto& name : leftovers) EXPECT_TRUE(dir_.Exists(name)) << name;

  EXPECT_EQ(RunAs(false, dir_, {"--import", "a.vcf"}).exit_code, 0);
  for (const auto& name : leftovers) EXPECT_FALSE(dir_.Exists(name)) << name;
  for (const auto& name : kept) EXPECT_EQ(dir_.Read(name), "mine") << name;
  EXPECT_TRUE(dir_.Exists("PHONELIS.dirdirdi.rlore-tmp"));
}

TEST_F(DirectoryLock, ClosedStandardStreamsAreNotTheLockFile) {
  // rlore --import a.vcf >&- : the report must not land in PHONELIS.LCK.
  // The program opens /dev/null in their place: a /dev of its own, in a
  // mount namespace of its own, holds it.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, for a mount namespace with a /dev of its own";
  const std::string command =
      "unshare -m sh -c \"mount -t tmpfs -o size=64k,mode=755 tmpfs /dev && "
      "mknod -m 666 /dev/null c 1 3 && cd '" +
      dir_.path() + "' && exec '" + run_program + "' --import a.vcf >&- 2>&-\"";
  int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  std::string lock = dir_.Read("PHONELIS.LCK");
  EXPECT_TRUE(!lock.empty() && lock.find_first_not_of("0123456789\n") == std::string::npos) << lock;
  EXPECT_NE(dir_.Read("PHONELIS"), before_);
}

}  // namespace
