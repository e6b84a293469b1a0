// PHONELIS: the bytes of the file, loading with its damaged forms, and
// saving that never loses the old file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "app/directory_save.h"
#include "app/startup.h"
#include "core/directory.h"
#include "core/state.h"
#include "tests/support/directory_records.h"
#include "tests/support/fake_screen.h"
#include "tests/support/message_watch.h"
#include "window/win.h"

namespace {

using testing_support::Record;
using testing_support::RecordText;

// The count goes in as raw text and no record is padded or checked, so a test can build a bad
// count line or a record of the wrong length. A record of 89 characters takes 91 bytes with its CR
// LF.
std::string File(const std::string& count, const std::vector<std::string>& records) {
  std::string out = count + "\r\n";
  for (const auto& r : records) out += r + "\r\n";
  return out;
}

// What a load leaves when it finds no file: the count 1 and one blank record, 3 + 89 + 2 = 94
// bytes.
const std::string kNewFile = "1\r\n" + std::string(89, ' ') + "\r\n";

// The tests reach loading and saving on screen through RunFeature, which tells a plain return
// (kReturned) from a jump back to the main loop (kMainLoop). A failed load still returns; a failed
// save ends at the main loop.
class DirectoryFile : public testing_support::FakeScreenTest {
 protected:
  DirectoryFile() {
    SetUpWindows();
    core::AllocateDirectory();
  }
  // Window 1 as the disk error message left it.
  bool DiskErrorShown() {
    // Goes by the size window 1 still has, since the text is hidden again by the time the feature
    // ends. The hard-link message is 34 columns wide too, so this does not tell the two apart; a
    // test that cares which was shown must read the text.
    int rows = 0, cols = 0;
    window::WinGetViewSize(1, rows, cols);
    return rows == 1 && cols == 34;
  }
};

TEST_F(DirectoryFile, RoundTripIsByteExact) {
  // Code page 437 bytes, trailing blanks, a spare column and every byte
  // value but the line end survive a load and a save.
  std::string odd;
  for (int c = 0; c < 256; ++c)
    if (c != '\r' && c != '\n') odd += static_cast<char>(c);
  const std::string bytes = File("4", {RecordText("M\x81ller \x9B", "555-0101", "notes  "), odd.substr(0, 89),
                                       odd.substr(89, 89), std::string(89, ' ')});
  core::DirectorySlots slots;
  // Parses into local slots, so neither a file nor core::State takes part. Slots count from 1.
  core::DirectoryRead read = core::ParseDirectory(bytes, slots);
  EXPECT_TRUE(read.complete);
  ASSERT_EQ(read.count, 4);
  EXPECT_EQ(core::FormatDirectory(slots, 4), bytes);
}

TEST_F(DirectoryFile, SaveWritesCountAndEightyNineCharacterRecords) {
  core::State.Directory[1] = Record("Ann", "555-0101", "x");
  core::State.Directory[2] = core::EntryFromRecord(RecordText("Bob", "x555", ""), 0);
  // Slot 3 is filled but lies past EntryCount, which alone decides how many records are written.
  core::State.Directory[3] = Record("not saved", "", "");
  core::State.EntryCount = 2;
  EXPECT_EQ(RunFeature([] { app::SaveDirectory(); }), Ended::kReturned);
  EXPECT_EQ(dir_.Read("PHONELIS"), File("2", {RecordText("Ann", "555-0101", "x"), RecordText("Bob", "x555", "")}));
}

// count is the number of entries kept despite the damage, and kNone stands for a complete read.
struct LoadCase {
  const char* what;
  std::string bytes;
  int count;
  core::DirectoryDamage damage;
};

TEST_F(DirectoryFile, DamagedFilesLoadAsTheDosProgramReadOrAreDamage) {
  using enum core::DirectoryDamage;
  const std::string a = RecordText("Ann", "1", ""), b = RecordText("Bob", "2", ""), c = RecordText("Cy", "3", "");
  // A count line that cannot be used keeps 0 entries. A file that ends too early keeps its whole
  // records plus the one it ended in: "2" with no records gives 1, and the huge count with one
  // record gives 1 + 1 = 2. A last record of full length without its CR LF is still kCutShort.
  // After the last counted record, blanks, line ends and the 0x1A mark are accepted, while "Bo"
  // makes it kMoreRecords.
  const LoadCase cases[] = {
      {"well formed", File("3", {a, b, c}), 3, kNone},
      {"count zero", File("0", {}), 0, kNone},
      {"number then garbage", File("2 entries", {a, b}), 2, kNone},
      {"count rounded", File("1.5", {a, b}), 2, kNone},
      {"blanks before the count", File("  2", {a, b}), 2, kNone},
      {"line feed alone", "2\n" + a + "\r\n" + b + "\r\n", 2, kNone},
      {"blank lines and the DOS end mark after the last", File("1", {a}) + "\r\n" + std::string(89, ' ') + "\x1a", 1,
       kNone},
      {"no bytes at all", "", 0, kEmpty},
      {"count line of 256 characters", File(std::string(256, '7'), {a}), 0, kCountTooLong},
      {"garbage count", File("abc", {a}), 0, kCountNotANumber},
      {"letter before the count", File("x5", {a, b, c}), 0, kCountNotANumber},
      {"empty count line", File("", {a}), 0, kCountNotANumber},
      {"negative count", File("-3", {a, b}), 0, kCountNegative},
      {"count with no records", "2\r\n", 1, kCutShort},
      {"cut inside record 3", File("3", {a, b}) + c.substr(0, 40), 3, kCutShort},
      {"last line end missing", File("2", {a}) + b, 2, kCutShort},
      {"huge count", File("99999999999999999999", {a}), 2, kCutShort},
      {"more records than the count", File("2", {a, b, c}), 2, kMoreRecords},
      {"a record after a count of zero", File("0", {a}), 0, kMoreRecords},
      {"part of a record after the last", File("1", {a}) + "Bo", 1, kMoreRecords},
  };
  for (const auto& k : cases) {
    core::DirectorySlots slots;
    // Old contents that no case contains, with 0 for the id, so a slot the parser counts but does
    // not fill fails the id check at the end of the loop.
    slots.fill(core::EntryFromRecord(std::string(89, '?'), 0));
    core::DirectoryRead read = core::ParseDirectory(k.bytes, slots);
    EXPECT_EQ(read.count, k.count) << k.what;
    EXPECT_EQ(read.damage, k.damage) << k.what;
    EXPECT_EQ(read.complete, k.damage == kNone) << k.what;
    for (int i = 1; i <= read.count; ++i) EXPECT_NE(slots[i].id, 0u) << k.what << " slot " << i;
  }
}

TEST_F(DirectoryFile, RecordsAreBlocksOfNinetyOneBytes) {
  // A record line one character too long shifts every later record.
  const std::string a = RecordText("Ann", "1", "") + "+";
  // The first line is 90 characters, so block 1 takes 89 of them and uses up the "+" and the CR as
  // its line end. Block 2 then starts at the LF, and its text reads LF, "B", "o".
  const std::string b = RecordText("Bob", "2", "");
  core::DirectorySlots slots;
  core::DirectoryRead read = core::ParseDirectory(File("2", {a, b}), slots);
  ASSERT_EQ(read.count, 2);
  EXPECT_EQ(core::EntryRecord(slots[1]), a.substr(0, 89));
  EXPECT_EQ(core::EntryRecord(slots[2]).substr(0, 3), "\n" + b.substr(0, 2));
  // What the file ends inside is kept, blank-padded.
  read = core::ParseDirectory(File("2", {RecordText("Ann", "1", "")}) + "Cut", slots);
  // One whole record and the started one make 2; the 3 characters of "Cut" are filled up with 86
  // blanks to 89.
  EXPECT_EQ(read.count, 2);
  EXPECT_FALSE(read.complete);
  EXPECT_EQ(core::EntryRecord(slots[2]), "Cut" + std::string(86, ' '));
}

TEST_F(DirectoryFile, CountsOverAThousandLoadAThousand) {
  std::vector<std::string> records;
  // Five records more than are kept, so slot 1001 staying blank shows that the load stopped at
  // 1000 and not at the end of the file.
  for (int i = 1; i <= 1005; ++i) records.push_back(RecordText("n" + std::to_string(i), "", ""));
  dir_.Write("PHONELIS", File("1500", records));
  EXPECT_EQ(RunFeature([] { app::LoadDirectoryOnScreen(); }), Ended::kReturned);
  EXPECT_EQ(core::State.EntryCount, 1000);
  EXPECT_EQ(core::State.Directory[1000].name.substr(0, 6), "n1000 ");
  EXPECT_EQ(core::State.Directory[1001], core::Entry());
  EXPECT_EQ(RunFeature([] { app::SaveDirectory(); }), Ended::kReturned);
  // The count written is the 1000 entries held, not the 1500 the file claimed.
  EXPECT_EQ(dir_.Read("PHONELIS"), File("1000", std::vector<std::string>(records.begin(), records.begin() + 1000)));
}

TEST_F(DirectoryFile, MissingFileIsCreatedWithOneBlankEntry) {
  EXPECT_EQ(RunFeature([] { app::LoadDirectoryOnScreen(); }), Ended::kReturned);
  EXPECT_EQ(dir_.Read("PHONELIS"), kNewFile);
  EXPECT_EQ(core::State.EntryCount, 1);
  EXPECT_EQ(core::State.Directory[1], core::Entry());
}

TEST_F(DirectoryFile, NameIsFoundWhateverItsCase) {
  dir_.Write("phonelis", File("1", {RecordText("lower", "", "")}));
  EXPECT_EQ(RunFeature([] { app::LoadDirectoryOnScreen(); }), Ended::kReturned);
  EXPECT_EQ(core::State.EntryCount, 1);
  EXPECT_EQ(core::State.Directory[1].name.substr(0, 5), "lower");
  // Neither the load nor the save may make a second file beside the lower-case one. This needs a
  // file system that tells case apart.
  EXPECT_FALSE(dir_.Exists("PHONELIS"));
  // An empty directory makes the saved bytes differ from the loaded ones, which proves that the
  // save went to the name found.
  core::State.EntryCount = 0;
  EXPECT_EQ(RunFeature([] { app::SaveDirectory(); }), Ended::kReturned);
  EXPECT_EQ(dir_.Read("phonelis"), "0\r\n");
}

TEST_F(DirectoryFile, TruncatedFileKeepsWhatWasReadAndShowsTheDiskError) {
  dir_.Write("PHONELIS", File("5", {RecordText("Ann", "", ""), RecordText("Bob", "", "")}));
  EXPECT_EQ(RunFeature([] { app::LoadDirectoryOnScreen(); }), Ended::kReturned);
  EXPECT_TRUE(DiskErrorShown());
  // Two whole records plus the one the file ended before, which is blank: 3, not the 5 of the
  // count line.
  EXPECT_EQ(core::State.EntryCount, 3);
  EXPECT_EQ(core::State.Directory[2].name.substr(0, 3), "Bob");
  EXPECT_EQ(core::State.Directory[3], core::Entry());
  // The message window is hidden again.
  EXPECT_EQ(fake_.RowText(9).find("Disk Error"), std::string::npos);
}

TEST_F(DirectoryFile, MissingFileThatCannotBeCreatedLoadsNothing) {
  fake_.fail_saves = true;
  // Unlike a failed save, this does not leave for the main loop: the program goes on with no
  // entries.
  EXPECT_EQ(RunFeature([] { app::LoadDirectoryOnScreen(); }), Ended::kReturned);
  EXPECT_TRUE(DiskErrorShown());
  EXPECT_EQ(core::State.EntryCount, 0);
}

TEST_F(DirectoryFile, FailedSaveKeepsTheOldFileAndTheEntries) {
  const std::string old = File("1", {RecordText("Old", "555", "")});
  dir_.Write("PHONELIS", old);
  core::State.Directory[1] = Record("New", "1", "");
  core::State.Directory[2] = Record("Two", "2", "");
  core::State.EntryCount = 2;
  fake_.fail_saves = true;
  // The save does not return to its caller, but the entries in memory stay as they were, so the
  // later save can write them.
  EXPECT_EQ(RunFeature([] { app::SaveDirectory(); }), Ended::kMainLoop);
  EXPECT_TRUE(DiskErrorShown());
  EXPECT_EQ(dir_.Read("PHONELIS"), old);
  EXPECT_EQ(core::State.EntryCount, 2);
  EXPECT_EQ(core::State.Directory[1], Record("New", "1", ""));
  // The next save goes through.
  fake_.fail_saves = false;
  EXPECT_EQ(RunFeature([] { app::SaveDirectory(); }), Ended::kReturned);
  EXPECT_EQ(dir_.Read("PHONELIS"), File("2", {RecordText("New", "1", ""), RecordText("Two", "2", "")}));
}

TEST_F(DirectoryFile, SaveThatFailsPartWayLeavesThePreviousFile) {
  // A file size limit makes the write of the new file stop part-way, as a
  // full disk does.
  const std::string old = File("1", {RecordText("Old", "555", "")});
  dir_.Write("PHONELIS", old);
  // 1000 records come to 6 + 1000 * 91 = 91006 bytes, far over the 4096 byte limit set below.
  for (int i = 1; i <= 1000; ++i) core::State.Directory[i] = Record("Entry " + std::to_string(i), "", "");
  core::State.EntryCount = 1000;
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  // Only the soft limit is lowered; an ordinary process may raise it again as long as the hard
  // limit stays.
  small.rlim_cur = 4096;
  // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error the save
  // can handle, so this must come before the limit is set.
  sighandler_t previous = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  Ended ended = RunFeature([] { app::SaveDirectory(); });
  // Put back before the checks, as the limit holds for the whole process and would also stop a
  // test log written to a file. The signal follows after the limit, so there is no moment with the
  // limit on and the signal deadly.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);
  EXPECT_EQ(ended, Ended::kMainLoop);
  EXPECT_EQ(dir_.Read("PHONELIS"), old);
  EXPECT_FALSE(dir_.Exists("PHONELIS.new"));
  EXPECT_EQ(core::State.EntryCount, 1000);
}

TEST_F(DirectoryFile, AHardLinkedFileIsNotSplitAndTheMessageSaysWhy) {
  const std::string old = File("1", {RecordText("Old", "555", "")});
  dir_.Write("PHONELIS", old);
  // Two names for one file: replacing PHONELIS by a new file would leave "shared" behind with the
  // old entries.
  std::filesystem::create_hard_link(dir_.path() + "/PHONELIS", dir_.path() + "/shared");
  core::State.Directory[1] = Record("New", "1", "");
  core::State.EntryCount = 1;
  // Wraps the fake platform to record messages as they are shown, because the text is gone from
  // the screen afterwards.
  testing_support::MessageWatch watch(fake_);
  platform::SetCurrent(&watch);
  Ended ended = RunFeature([] { app::SaveDirectory(); });
  // Must come before the test ends: watch is a local, and the current platform would otherwise
  // point at a destroyed object.
  platform::SetCurrent(&fake_);
  EXPECT_EQ(ended, Ended::kMainLoop);
  // Stops the test unless there is exactly one such message, as the next check reads element 0.
  ASSERT_EQ(watch.Containing("Hard-Linked").size(), 1u);
  EXPECT_NE(watch.Containing("Hard-Linked")[0].find("║ Cannot Save A Hard-Linked File!  ║"), std::string::npos)
      << watch.Containing("Hard-Linked")[0];
  EXPECT_EQ(dir_.Read("PHONELIS"), old);
  EXPECT_EQ(dir_.Read("shared"), old);
}

}  // namespace
