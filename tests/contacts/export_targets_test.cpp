// rlore --export onto what is not a regular file: a device, a FIFO, a
// descriptor the shell opened. Each is written into, never replaced by a
// regular file; a directory and a block device are refused; every failure
// says why. The program runs in a mount namespace of its own with a tmpfs
// over /dev holding the few device nodes a case needs, so that no test
// writes the machine's /dev.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/platform.h"
#include "tests/support/another_user.h"
#include "tests/support/directory_records.h"
#include "tests/support/fake_screen.h"
#include "tests/support/tmux.h"

namespace {

using testing_support::FileOf;
using testing_support::RecordText;
using testing_support::ShellQuoted;

class ExportTargets : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, for a mount namespace with a /dev of its own";
    std::string why;
    program_ = testing_support::ProgramForOtherUser(RINGLORE_BINARY, why);
    if (program_.empty()) GTEST_SKIP() << why;
    ASSERT_EQ(::chmod(dir_.path().c_str(), 0777), 0);
    dir_.Write("PHONELIS", FileOf({RecordText("Ann", "555-0101", "home"), RecordText("Bob", "555-0102", "")}));
    ASSERT_EQ(std::system(("cd " + ShellQuoted(dir_.path()) + " && " + ShellQuoted(program_) +
                           " --export expected.csv >/dev/null")
                              .c_str()),
              0);
    csv_ = dir_.Read("expected.csv");
    ASSERT_FALSE(csv_.empty());
  }

  // Runs script (sh) in the folder, in a mount namespace with a /dev of its
  // own; rlore is $R, the other user's prefix $AS. Its exit status.
  int InPrivateDev(const std::string& script) {
    const std::string dev =
        "mount -t tmpfs -o size=64k,mode=755 tmpfs /dev && mknod -m 666 /dev/null c 1 3 && "
        "mknod -m 666 /dev/full c 1 7 && mknod -m 660 /dev/blk b 7 0 && ln -s /proc/self/fd /dev/fd && "
        "ln -s /proc/self/fd/0 /dev/stdin && ln -s /proc/self/fd/1 /dev/stdout && ln -s /proc/self/fd/2 /dev/stderr";
    const std::string inner = dev + " && cd " + ShellQuoted(dir_.path()) + " && R=" + ShellQuoted(program_) +
                              " && AS='setpriv --reuid=nobody --regid=nogroup --clear-groups' && " + script;
    int status = std::system(("unshare -m sh -c " + ShellQuoted(inner) + " >out 2>err").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Out() const { return dir_.Read("out"); }
  std::string Err() const { return dir_.Read("err"); }

  testing_support::TempDir dir_;
  std::string program_, csv_;
};

TEST_F(ExportTargets, ADeviceIsWrittenIntoAndStaysADevice) {
  EXPECT_EQ(InPrivateDev("$R --export /dev/null --format csv && test -c /dev/null && echo device"), 0) << Err();
  EXPECT_EQ(Out(), "/dev/null: 2 entries written\ndevice\n");
  // A full device is a failure with its reason.
  EXPECT_EQ(InPrivateDev("$R --export /dev/full --format csv; echo \"exit $?\"; test -c /dev/full && echo device"), 0);
  EXPECT_EQ(Out(), "exit 1\ndevice\n");
  EXPECT_EQ(Err(), "rlore: /dev/full: cannot be written: no room left on the device\n");
}

TEST_F(ExportTargets, StandardOutputKeepsWhatAnAppendingRedirectionHolds) {
  dir_.Write("report.txt", "before\n");
  // As root, and as another user, who may not create files in /dev.
  for (const char* as : {"", "$AS "}) {
    SCOPED_TRACE(as);
    ASSERT_EQ(InPrivateDev("{ echo header; " + std::string(as) +
                           "$R --export /dev/stdout --format csv; echo footer; } >> report.txt"),
              0)
        << Err();
    EXPECT_EQ(Err(), "");
    EXPECT_EQ(dir_.Read("report.txt"), "before\nheader\n" + csv_ + "footer\n");
    dir_.Write("report.txt", "before\n");
  }
  // Another descriptor the shell opened, named by /dev/fd or /proc/self/fd.
  ASSERT_EQ(InPrivateDev("$R --export /dev/fd/3 --format csv 3>>report.txt && "
                         "$R --export /proc/self/fd/4 --format csv 4>>report.txt"),
            0)
      << Err();
  EXPECT_EQ(dir_.Read("report.txt"), "before\n" + csv_ + csv_);
  EXPECT_TRUE(std::filesystem::is_regular_file(dir_.path() + "/report.txt"));
}

TEST_F(ExportTargets, AFifoIsWrittenIntoForItsReader) {
  // A FIFO replaced by a file would leave its reader waiting: it gives up.
  ASSERT_EQ(InPrivateDev("mkfifo f && { timeout 20 cat f > got & } && $R --export f --format csv && wait && test -p f "
                         "&& echo fifo"),
            0)
      << Err();
  EXPECT_EQ(Out(), "f: 2 entries written\nfifo\n");
  EXPECT_EQ(dir_.Read("got"), csv_);
}

TEST_F(ExportTargets, ADirectoryAndABlockDeviceAreRefused) {
  std::filesystem::create_directory(dir_.path() + "/folder");
  EXPECT_EQ(InPrivateDev("$R --export folder --format csv; echo \"exit $?\"; $R --export /dev/blk --format csv; "
                         "echo \"exit $?\"; test -b /dev/blk && echo device"),
            0);
  EXPECT_EQ(Out(), "exit 1\nexit 1\ndevice\n");
  EXPECT_EQ(Err(),
            "rlore: folder: cannot be written: it is a directory\n"
            "rlore: /dev/blk: cannot be written: it is a block device, not a file to write\n");
}

TEST_F(ExportTargets, AnImportOnAFullDiskAndAFileTooLargeSayWhy) {
  // A full 64 KiB tmpfs in the same mount namespace, and a sparse file over
  // the 256 MB an import reads.
  dir_.Write("a.vcf", "BEGIN:VCARD\nVERSION:3.0\nFN:Mo\nTEL:555\nEND:VCARD\n");
  ASSERT_EQ(InPrivateDev("mkdir small && mount -t tmpfs -o size=64k tmpfs small && cp PHONELIS a.vcf small && "
                         "cd small && { yes filler > fill 2>/dev/null; true; } && $R --import a.vcf; echo \"exit $?\"; "
                         "cmp -s PHONELIS ../PHONELIS && echo unchanged"),
            0);
  EXPECT_EQ(Out(), "exit 1\nunchanged\n");
  EXPECT_EQ(Err(), "rlore: PHONELIS: cannot be saved: no room left on the device; it is unchanged\n");
  EXPECT_EQ(platform::WhyUnreadable(dir_.path()), "it is a directory");
  dir_.Write("huge.vcf", "");
  std::filesystem::resize_file(dir_.path() + "/huge.vcf", (size_t{257} << 20));
  EXPECT_EQ(platform::WhyUnreadable(dir_.path() + "/huge.vcf"), "too large (over 256 MB)");
}

}  // namespace
