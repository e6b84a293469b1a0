// A file kept open for appending (the call log) on a disk that fills up: a
// write that gets only part of its bytes in fails and takes them out again,
// so the file holds what it held before, and a file that the open created
// is gone again. The full disk is a file size limit on a child process,
// with SIGXFSZ ignored so that the write just fails.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/fake/fake_platform.h"
#include "tests/support/fake_screen.h"

namespace {

struct AppendCase {
  const char* name;
  const char* before;  // the log's contents, nullptr for no log
  long limit;          // bytes a file may grow to
  bool fits;           // the write below gets all its bytes in
};

void PrintTo(const AppendCase& c, std::ostream* out) { *out << c.name; }

const std::string kLine = "Entry 1                 #555-1001            01-02-1995    10:00:00    ";

// In a child: appends kLine under the limit; exit code 0 when the write
// succeeded, 1 when it failed, 2 when the open failed, 3 when a write after
// a failure did not fail too.
int AppendUnderLimit(long limit) {
  pid_t pid = ::fork();
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit r{static_cast<rlim_t>(limit), RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &r);
    platform::FakePlatform files;
    auto log = files.OpenAppend("DIALLOG.LOG");
    if (!log) ::_exit(2);
    if (log->Write(kLine)) ::_exit(0);
    ::_exit(log->Write("\r\n") ? 3 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

class AppendFileOnAFullDisk : public ::testing::TestWithParam<AppendCase> {};

TEST_P(AppendFileOnAFullDisk, KeepsTheFileAsItWas) {
  const AppendCase& c = GetParam();
  testing_support::TempDir dir;
  if (c.before != nullptr) dir.Write("DIALLOG.LOG", c.before);
  EXPECT_EQ(AppendUnderLimit(c.limit), c.fits ? 0 : 1);
  const std::string before = c.before != nullptr ? c.before : "";
  if (c.fits) {
    EXPECT_EQ(dir.Read("DIALLOG.LOG"), before + kLine);
  } else {
    EXPECT_EQ(dir.Exists("DIALLOG.LOG"), c.before != nullptr);
    EXPECT_EQ(dir.Read("DIALLOG.LOG"), before);
  }
}

INSTANTIATE_TEST_SUITE_P(Logs, AppendFileOnAFullDisk,
                         ::testing::Values(AppendCase{"ExistingLogCutShort", "header\r\nline\r\n", 30, false},
                                           AppendCase{"ExistingLogNoRoom", "header\r\nline\r\n", 14, false},
                                           AppendCase{"NewLogCutShort", nullptr, 30, false},
                                           AppendCase{"NewLogNoRoom", nullptr, 0, false},
                                           AppendCase{"EnoughRoom", "header\r\nline\r\n", 1000, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
