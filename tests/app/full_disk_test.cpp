// The built program on a full disk: saving PHONELIS, saving CONFDAT.DAT
// from the setup menu and starting a call's line in DIALLOG.LOG each show
// the disk error message, leave the old file as it was and go back to the
// main screen; once there is room again the same change is saved, with
// what the program kept in memory meanwhile.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "tests/app/program_checks.h"
#include "tests/app/program_files.h"
#include "tests/support/fake_screen.h"
#include "tests/support/pty.h"

namespace faults {
namespace {

const std::string kDiskError = "  There Has Been A Disk Error!   ";

// A directory where writes fail as on a full disk, part-way. Where this
// process may mount, it is a small tmpfs in a mount namespace of the test's
// own (so nothing of it shows outside) filled up to the last page, which
// leaves the slack of the pages its files already have. Elsewhere the
// program gets a file size limit a little above the size of the file it
// writes, with SIGXFSZ ignored so that a write fails instead of ending the
// program.
class FullDisk {
 public:
  FullDisk() : path_(base_.path() + "/disk") {
    ::mkdir(path_.c_str(), 0755);
    // RINGLORE_TEST_NO_MOUNT=1 tries the file size limit where mounting works.
    const char* no_mount = std::getenv("RINGLORE_TEST_NO_MOUNT");
    mounted_ = (no_mount == nullptr || *no_mount == '\0') && ::unshare(CLONE_NEWNS) == 0 &&
               ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               ::mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m") == 0;
    std::cout << "[   NOTE   ] full disk: " << (mounted_ ? "a filled tmpfs" : "a file size limit") << "\n";
  }
  ~FullDisk() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
  }

  const std::string& path() const { return path_; }

  // Without the tmpfs, files may grow to limit bytes.
  void Fill(pid_t program, rlim_t limit) {
    if (!mounted_) {
      SetSizeLimit(program, limit);
      return;
    }
    FILE* filler = std::fopen((path_ + "/filler").c_str(), "wb");
    ASSERT_NE(filler, nullptr);
    std::setvbuf(filler, nullptr, _IONBF, 0);
    const std::string block(4096, 'f');
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size()) {
    }
    while (std::fputc('f', filler) != EOF) {
    }
    std::fclose(filler);
  }

  void Free(pid_t program) {
    if (mounted_)
      std::filesystem::remove(path_ + "/filler");
    else
      SetSizeLimit(program, RLIM_INFINITY);
  }

  // Files the program left beside its own (a save's new file).
  std::vector<std::string> Leftovers(const std::vector<std::string>& expected) const {
    std::vector<std::string> extra;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      std::string name = entry.path().filename();
      if (name != "filler" && std::find(expected.begin(), expected.end(), name) == expected.end())
        extra.push_back(name);
    }
    return extra;
  }

 private:
  static void SetSizeLimit(pid_t program, rlim_t bytes) {
    rlimit limit{};
    ASSERT_EQ(::prlimit(program, RLIMIT_FSIZE, nullptr, &limit), 0);
    limit.rlim_cur = bytes;
    ASSERT_EQ(::prlimit(program, RLIMIT_FSIZE, &limit, nullptr), 0);
  }

  testing_support::TempDir base_;
  std::string path_;
  bool mounted_ = false;
};

// A log of 48 calls: 4049 bytes, so that on the filled tmpfs 47 bytes of a
// new line still fit in its last page and the line is cut short.
std::string LogOf48Calls() {
  std::string log = LogHeader();
  for (int i = 0; i < 48; ++i) log += LogLineStart(i % 3 + 1, "01-02-1995", "10:00:00") + "00:01:00\r\n";
  return log;
}

void DeleteFirstEntry(const testing_support::TmuxPane& program) {
  program.SendKeys("DC");
  ASSERT_TRUE(program.WaitForText("Are You Sure You Want To Delete")) << program.Capture();
  program.SendText("y");
}

void SaveLongerHangUpWait(const testing_support::TmuxPane& program) {
  program.SendText("x");
  ASSERT_TRUE(program.WaitForText("SETUP MENU")) << program.Capture();
  program.SendText("+s");
}

void DialFirstEntry(const testing_support::TmuxPane& program) {
  program.SendKeys("Enter");
  ASSERT_TRUE(program.WaitForText("Ready to Dial")) << program.Capture();
  program.SendKeys("Enter");
}

struct DiskCase {
  const char* name;
  const char* file;    // the file the change writes
  std::string before;  // its contents before ("" for none)
  bool modem;
  void (*change)(const testing_support::TmuxPane&);
  // The file after the change was made twice, the first time on the full
  // disk, and the program ended.
  std::string (*after)(const std::string& before);
};

std::string TwoEntriesGone(const std::string&) {
  std::string file = "28\r\n";
  for (int i = 3; i <= 30; ++i) file += EntryRecord(i) + "\r\n";
  return file;
}

std::string WaitTwoSecondsLonger(const std::string&) {
  ModemSettings m;
  m.hangupWait = 12;
  return SettingsFile(m);
}

// The first call's line was never started; the second is finished at exit.
std::string OneCallMore(const std::string& before) {
  return (before.empty() ? LogHeader() : before) + FinishedLogLinePattern(1);
}

void PrintTo(const DiskCase& c, std::ostream* out) { *out << c.name; }

class FullDiskTest : public ::testing::TestWithParam<DiskCase> {};

TEST_P(FullDiskTest, ShowsTheErrorKeepsTheFileAndGoesOn) {
  const DiskCase& c = GetParam();
  FullDisk disk;  // before the modem's thread: the mount namespace is the process's
  testing_support::Pty modem;
  modem.StartRecording(true);
  auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(disk.path() + "/" + name, std::ios::binary) << bytes;
  };
  auto read = [&](const std::string& name) { return testing_support::ReadWhole(disk.path() + "/" + name); };
  write("PHONELIS", std::string(c.file) == "PHONELIS" ? c.before : DirectoryFile(3));
  ModemSettings quick;
  quick.hangupWait = 1;
  quick.commandDelay = 1;
  write("CONFDAT.DAT", std::string(c.file) == "CONFDAT.DAT" ? c.before : SettingsFile(quick));
  if (!c.before.empty()) write(c.file, c.before);
  std::vector<std::string> files = {"PHONELIS", "CONFDAT.DAT", "PHONELIS.LCK"};  // the lock file stays
  if (!c.before.empty()) files.push_back(c.file);

  testing_support::TmuxOptions options;
  if (!c.modem) options.args = {"/N"};
  options.dir = disk.path();
  options.env = {"RINGLORE_COM2=" + modem.slave_path()};
  IgnoreFileSizeSignal(options);
  testing_support::TmuxPane program(options);
  ASSERT_TRUE(PassOpeningScreen(program)) << program.Capture();
  ASSERT_TRUE(program.WaitFor(MainScreenClear)) << program.Capture();

  // Room for 30 more bytes where the tmpfs is not there.
  disk.Fill(program.ProgramPid(), (std::string(c.file) == "DIALLOG.LOG" ? c.before.size() : 0) + 30);
  c.change(program);
  std::string screen;
  ASSERT_TRUE(program.WaitFor([&](const std::string& s) {
    screen = s;
    return s.find(kDiskError) != std::string::npos;
  })) << program.Capture();
  EXPECT_EQ(ColumnOf(testing_support::TmuxPane::Row(screen, 8), kDiskError), 22) << screen;
  ASSERT_TRUE(program.WaitFor(MainScreenClear)) << program.Capture();
  const std::string kept = read(c.file);
  EXPECT_TRUE(kept == c.before) << FirstDifference(kept, c.before);
  EXPECT_EQ(disk.Leftovers(files), std::vector<std::string>{});

  disk.Free(program.ProgramPid());
  c.change(program);
  ASSERT_TRUE(program.WaitFor([&](const std::string&) { return read(c.file) != c.before; })) << program.Capture();
  // A dial goes back to the main screen when its wait is over.
  ASSERT_TRUE(program.WaitFor(MainScreenClear)) << program.Capture();
  EXPECT_EQ(program.Capture().find(kDiskError), std::string::npos);
  ExpectExitOnEscape(program);
  const std::string expected = c.after(c.before), now = read(c.file);
  if (std::string(c.file) == "DIALLOG.LOG")
    EXPECT_TRUE(FitsPattern(now, expected)) << FirstDifference(now, expected);
  else
    EXPECT_TRUE(now == expected) << FirstDifference(now, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, FullDiskTest,
    ::testing::Values(DiskCase{"Directory", "PHONELIS", DirectoryFile(30), false, DeleteFirstEntry, TwoEntriesGone},
                      DiskCase{"Settings", "CONFDAT.DAT", SettingsFile(), false, SaveLongerHangUpWait,
                               WaitTwoSecondsLonger},
                      DiskCase{"CallLog", "DIALLOG.LOG", LogOf48Calls(), true, DialFirstEntry, OneCallMore},
                      DiskCase{"NewCallLog", "DIALLOG.LOG", "", true, DialFirstEntry, OneCallMore}),
    [](const auto& info) { return std::string(info.param.name); });

// A file size limit reached in a save (ulimit -f): the program does not die
// of SIGXFSZ mid-save; the write fails, the disk error shows, and the file
// and the folder are as before.
TEST(FileSizeLimitTest, ASaveBeyondTheLimitIsADiskError) {
  testing_support::TempDir dir;
  dir.Write("PHONELIS", DirectoryFile(30));
  testing_support::TmuxOptions options;
  options.args = {"/N"};
  options.dir = dir.path();
  testing_support::TmuxPane program(options);
  ASSERT_TRUE(PassOpeningScreen(program)) << program.Capture();
  ASSERT_TRUE(program.WaitFor(MainScreenClear)) << program.Capture();
  rlimit limit{};
  ASSERT_EQ(::prlimit(program.ProgramPid(), RLIMIT_FSIZE, nullptr, &limit), 0);
  limit.rlim_cur = 512;
  ASSERT_EQ(::prlimit(program.ProgramPid(), RLIMIT_FSIZE, &limit, nullptr), 0);

  DeleteFirstEntry(program);
  ASSERT_TRUE(program.WaitForText(kDiskError)) << program.Capture() << "exit status " << program.ExitStatus();
  ASSERT_TRUE(program.WaitFor(MainScreenClear)) << program.Capture();
  EXPECT_EQ(dir.Read("PHONELIS"), DirectoryFile(30));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"PHONELIS", "PHONELIS.LCK"}));
  ExpectExitOnEscape(program);
}

}  // namespace
}  // namespace faults
