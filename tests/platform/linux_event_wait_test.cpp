// The Linux side of the one event wait, without a terminal: the clock's
// second read right after the wake is the new one, timers and the wait's
// own deadline, a started program's output and end, a watched folder's
// change, and kinds not wanted staying pending.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/linux/linux_platform.h"
#include "tests/support/fake_screen.h"

namespace {

using platform::Event;
using platform::EventKind;

TEST(LinuxEventWait, EverySecondsWakeReadsTheNewSecond) {
  platform::LinuxPlatform p;
  p.WaitEvent({EventKind::kSecond});  // the second the wait starts in
  int last = -1;
  for (int i = 0; i < 4; ++i) {
    Event e = p.WaitEvent({EventKind::kSecond});
    ASSERT_EQ(e.kind, EventKind::kSecond);
    int second = p.Now().second;
    // A coarse clock read just after the wake still said the old second.
    if (last >= 0) {
      EXPECT_EQ(second, (last + 1) % 60) << "wake " << i;
    }
    last = second;
  }
}

TEST(LinuxEventWait, TimersAndTheDeadline) {
  platform::LinuxPlatform p;
  double start = p.MonotonicMs();
  int late = p.SetTimer(start + 60);
  int early = p.SetTimer(start + 20);
  int cancelled = p.SetTimer(start + 10);
  p.CancelTimer(cancelled);
  Event e = p.WaitEvent({EventKind::kTimer});
  EXPECT_EQ(e.id, early);
  EXPECT_GE(p.MonotonicMs(), start + 20);
  // A wait that does not want timers lets its deadline come first; the
  // timer stays due for the next wait that wants it.
  e = p.WaitEvent({EventKind::kFolderChanged}, start + 80);
  EXPECT_EQ(e.kind, EventKind::kTimer);
  EXPECT_EQ(e.id, 0);
  EXPECT_GE(p.MonotonicMs(), start + 80);
  e = p.WaitEvent({EventKind::kTimer}, start + 80);
  EXPECT_EQ(e.id, late);
}

TEST(LinuxEventWait, AStartedProgramsOutputAndEnd) {
  platform::LinuxPlatform p;
  auto program = p.StartProgram({"sh", "-c", "echo hello; sleep 0.1; exit 3"});
  ASSERT_NE(program, nullptr);
  std::string out;
  bool ended = false;
  double give_up = p.MonotonicMs() + 10000;
  while (!ended) {
    Event e = p.WaitEvent({EventKind::kProgramOutput, EventKind::kProgramExit}, give_up);
    ASSERT_NE(e.kind, EventKind::kTimer) << "no end within 10 s";
    EXPECT_EQ(e.id, program->Id());
    if (e.kind == EventKind::kProgramOutput) out += program->ReadOutput();
    ended = e.kind == EventKind::kProgramExit;
  }
  int code = 0;
  EXPECT_TRUE(program->Ended(code));
  EXPECT_EQ(code, 3);
  EXPECT_EQ(out + program->ReadOutput(), "hello\n");
}

TEST(LinuxEventWait, AWatchedFolderChanges) {
  testing_support::TempDir dir;
  platform::LinuxPlatform p;
  int id = p.WatchFolder(dir.path());
  ASSERT_GT(id, 0);
  EXPECT_EQ(p.WatchFolder(dir.path() + "/none"), -1);
  dir.Write("card.vcf", "BEGIN:VCARD\r\n");
  dir.Write("other.vcf", "BEGIN:VCARD\r\n");
  // Not wanted, the change waits.
  EXPECT_EQ(p.WaitEvent({EventKind::kTimer}, p.MonotonicMs() + 30).id, 0);
  Event e = p.WaitEvent({EventKind::kFolderChanged}, p.MonotonicMs() + 5000);
  EXPECT_EQ(e.kind, EventKind::kFolderChanged);
  EXPECT_EQ(e.id, id);
  // The changes of both files came as one.
  e = p.WaitEvent({EventKind::kFolderChanged}, p.MonotonicMs() + 50);
  EXPECT_EQ(e.kind, EventKind::kTimer);
  p.UnwatchFolder(id);
  dir.Write("third.vcf", "x");
  e = p.WaitEvent({EventKind::kFolderChanged}, p.MonotonicMs() + 50);
  EXPECT_EQ(e.kind, EventKind::kTimer);
}

}  // namespace
