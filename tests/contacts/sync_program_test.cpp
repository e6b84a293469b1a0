// rlore --sync, the real program in a temporary directory: the summary and
// the exit codes, what it creates, what it refuses, the cards it leaves
// alone and the 1000 entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "tests/contacts/run_rlore.h"
#include "tests/support/directory_records.h"
#include "tests/support/fake_screen.h"
#include "tests/support/program_run.h"
#include "tests/support/tmux.h"

namespace {

using contacts_test::Ran;
using testing_support::FileOf;
using testing_support::RecordText;
using testing_support::ShellQuoted;
using testing_support::TempDir;

// rlore in the directory, with RINGLORE_VDIR set to vdir when it is not
// empty and unset otherwise.
Ran Rlore(const TempDir& dir, const std::string& args, const std::string& vdir = "") {
  // Unsetting the variable keeps a RINGLORE_VDIR from the tester's own environment out of the runs
  // that give the folder as an argument or not at all. The third parameter here is that folder,
  // not the input file as in contacts_test::Rlore.
  return contacts_test::Rlore(dir, args, "/dev/null",
                              vdir.empty() ? "env -u RINGLORE_VDIR" : "RINGLORE_VDIR=" + ShellQuoted(vdir));
}

// An empty uid leaves the UID line out. There is an FN but no N, so the entry takes the name as it
// stands ("Ann Able", not "Able, Ann"), and each number comes in as "cell".
std::string Card(const std::string& uid, const std::string& name, const std::vector<std::string>& numbers) {
  std::string card =
      "BEGIN:VCARD\r\nVERSION:3.0\r\n" + (uid.empty() ? "" : "UID:" + uid + "\r\n") + "FN:" + name + "\r\n";
  for (const std::string& n : numbers) card += "TEL;TYPE=CELL:" + n + "\r\n";
  return card + "END:VCARD\r\n";
}

// Lists everything in the folder, not just the .vcf files, so leftovers show up too. It sorts
// because a directory iterator gives no fixed order.
std::vector<std::string> CardFiles(const TempDir& dir, const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path() + "/" + folder))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Comes without the "book: " that starts the printed line, so the checks put the folder's name in
// front.
const char* const kNothingDone =
    "0 entries added, 0 changed, 0 removed; 0 cards written, 0 removed; 0 conflicts kept\n";

TEST(SyncProgram, CreatesWhatIsMissingAndSyncsBothWays) {
  TempDir dir;
  // The folder comes from RINGLORE_VDIR here; further down it is given as "--sync book" and as
  // "--sync=book", so the test goes through all three ways.
  Ran r = Rlore(dir, "--sync", "book");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, std::string("book: ") + kNothingDone);
  EXPECT_EQ(r.err, "");
  // A new directory is not empty but holds one blank entry, which the first real entry replaces
  // below.
  EXPECT_EQ(dir.Read("PHONELIS"), FileOf({RecordText("")}));
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "/book"));
  // The created folder must be open to its owner alone. The mask leaves only the read, write and
  // execute bits to compare.
  EXPECT_EQ(std::filesystem::status(dir.path() + "/book").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);

  dir.Write("book/ann.vcf", Card("ann", "Ann Able", {"555 0001"}));
  // This file and the next hold well-formed cards, so only their names, which do not end in .vcf,
  // can keep them out. The summary must count 1 entry, not 3.
  dir.Write("book/ann.vcf.tmp", Card("tmp", "Not A Card", {"1"}));
  dir.Write("book/ann", Card("bare", "Not A Card Either", {"2"}));
  r = Rlore(dir, "--sync book");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "book: 1 entry added, 0 changed, 0 removed; 0 cards written, 0 removed; 0 conflicts kept\n");
  // The new directory's blank entry made way.
  EXPECT_EQ(dir.Read("PHONELIS"), FileOf({RecordText("Ann Able", "555 0001", "cell")}));
  EXPECT_TRUE(dir.Exists("PHONELIS.SYN"));

  // An entry of Ringlore's own becomes a card named after its UID.
  dir.Write("PHONELIS",
            FileOf({RecordText("Ann Able", "555 0001", "cell"), RecordText("Doe, Jo", "555 0002", "work")}));
  r = Rlore(dir, "--sync=book");
  EXPECT_EQ(r.out, "book: 0 entries added, 0 changed, 0 removed; 1 card written, 0 removed; 0 conflicts kept\n");
  std::vector<std::string> files = CardFiles(dir, "book");
  ASSERT_EQ(files.size(), 4u);
  // The folder now holds ann, ann.vcf, ann.vcf.tmp and the new card. The new name sorts before or
  // after the other three, so it is the last when "ann" comes first, and the first otherwise.
  std::string own = files[0] == "ann" ? files[3] : files[0];
  std::string uid = own.substr(0, own.size() - 4);
  // A UID of 36 characters and ".vcf" make 40. The UID is read from the file name and must then be
  // the one inside the card.
  EXPECT_EQ(own.size(), 40u) << own;
  EXPECT_EQ(dir.Read("book/" + own),
            "BEGIN:VCARD\r\nVERSION:3.0\r\nPRODID:-//Ringlore//NONSGML Ringlore//EN\r\nUID:" + uid +
                "\r\nFN:Jo Doe\r\nN:Doe;Jo;;;\r\nTEL;TYPE=WORK:555 0002\r\nEND:VCARD\r\n");
  EXPECT_EQ(Rlore(dir, "--sync", "book").out, std::string("book: ") + kNothingDone);

  // --export writes the cards' UIDs.
  r = Rlore(dir, "--export -");
  EXPECT_NE(r.out.find("UID:" + uid + "\r\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("UID:ann\r\n"), std::string::npos) << r.out;
}

TEST(SyncProgram, RefusesWhatItCannotUseAndChangesNothing) {
  TempDir dir;
  // A missing folder argument is an error of usage and exits with 2; the refusals after it, met
  // while running, exit with 1.
  EXPECT_EQ(Rlore(dir, "--sync").exit_code, 2);
  EXPECT_EQ(dir.Read(".err"), "rlore: --sync needs a folder: give DIR or set RINGLORE_VDIR\n");

  dir.Write("file", "not a folder");
  Ran r = Rlore(dir, "--sync file");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err, "rlore: file: is not a folder; nothing was synced\n");
  // The folder is checked before a missing PHONELIS is created, so a refused sync leaves no new
  // directory behind.
  EXPECT_FALSE(dir.Exists("PHONELIS"));

  std::filesystem::create_directory(dir.path() + "/book");
  dir.Write("book/ann.vcf", Card("ann", "Ann Able", {"555 0001"}));
  // The first line promises 2 entries but only one follows, so the directory cannot be read whole.
  // Syncing it anyway could take the missing entry for a deletion.
  dir.Write("PHONELIS", "2\r\n" + RecordText("Only one") + "\r\n");
  r = Rlore(dir, "--sync book");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("rlore: PHONELIS: "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("; nothing was synced\n"), std::string::npos) << r.err;
  EXPECT_EQ(CardFiles(dir, "book"), std::vector<std::string>{"ann.vcf"});
  EXPECT_FALSE(dir.Exists("PHONELIS.SYN"));

  // Another Ringlore holds this directory.
  dir.Write("PHONELIS", FileOf({RecordText("Kept", "1")}));
  // The lock is held only around this one run and released before the checks, as the syncs that
  // follow need the directory.
  testing_support::DirectoryLockHolder holder(dir);
  r = Rlore(dir, "--sync book");
  holder.Release();
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("PHONELIS is in use by another Ringlore"), std::string::npos) << r.err;
  EXPECT_EQ(dir.Read("PHONELIS"), FileOf({RecordText("Kept", "1")}));

  // A folder that was emptied (unmounted, wiped) does not empty the
  // directory.
  ASSERT_EQ(Rlore(dir, "--sync book").exit_code, 0);
  std::filesystem::remove(dir.path() + "/book/ann.vcf");
  // The card made for "Kept" has a generated name, so the folder is listed to find it. With
  // ann.vcf that makes the 2 cards the message below speaks of.
  for (const std::string& f : CardFiles(dir, "book")) std::filesystem::remove(dir.path() + "/book/" + f);
  std::string before = dir.Read("PHONELIS");
  r = Rlore(dir, "--sync book");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err,
            "rlore: book: holds no cards, but 2 were there at the last sync; nothing was changed (if they were all "
            "deleted on purpose, remove PHONELIS.SYN and sync again)\n");
  EXPECT_EQ(dir.Read("PHONELIS"), before);
}

TEST(SyncProgram, ACardThatCannotBeReadIsLeftAloneWithItsEntries) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() + "/book");
  dir.Write("book/ann.vcf", Card("ann", "Ann Able", {"555 0001"}));
  dir.Write("book/bob.vcf", Card("bob", "Bob Baker", {"555 0002"}));
  ASSERT_EQ(Rlore(dir, "--sync book").exit_code, 0);
  std::string synced = dir.Read("PHONELIS");
  // The cut also took the TEL line. Read as a whole card, it would look as if Bob's number had
  // been deleted, and his entry would go.
  dir.Write("book/bob.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:bob\r\nFN:Bob Baker\r\n");  // cut off
  dir.Write("book/two.vcf", Card("c1", "One", {"1"}) + Card("c2", "Two", {"2"}));
  Ran r = Rlore(dir, "--sync book");
  // Cards left alone are reported on the error output but do not make the sync fail.
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, std::string("book: ") + kNothingDone);
  EXPECT_EQ(r.err,
            "rlore: book/bob.vcf: has no END:VCARD; left alone\n"
            "rlore: book/two.vcf: holds 2 cards; left alone\n");
  EXPECT_EQ(dir.Read("PHONELIS"), synced);
  // Its entry's changes wait for it.
  dir.Write("PHONELIS",
            FileOf({RecordText("Ann Able", "555 0001", "cell"), RecordText("Bob Baker", "555 0999", "cell")}));
  // Bob's card is still cut off, so his new number cannot be written yet. This run must not note
  // 555 0999 as synced: the restored card's 555 0002 would then look like the newer change and
  // undo it.
  Rlore(dir, "--sync book");
  dir.Write("book/bob.vcf", Card("bob", "Bob Baker", {"555 0002"}));
  r = Rlore(dir, "--sync book");
  EXPECT_EQ(r.out, "book: 0 entries added, 0 changed, 0 removed; 1 card written, 0 removed; 0 conflicts kept\n");
  EXPECT_NE(dir.Read("book/bob.vcf").find("TEL;TYPE=CELL:555 0999\r\n"), std::string::npos);
}

TEST(SyncProgram, ACardWithoutAUidKeepsItsFileAndGetsOneWhenWritten) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() + "/book");
  std::string card = Card("", "Ann Able", {"555 0001", "555 0002"});
  dir.Write("book/Ann Able.vcf", card);
  ASSERT_EQ(Rlore(dir, "--sync book").exit_code, 0);
  // A missing UID alone is no reason to write a card; it is added only when a number changes
  // below.
  EXPECT_EQ(Rlore(dir, "--sync book").out, std::string("book: ") + kNothingDone);
  dir.Write("PHONELIS",
            FileOf({RecordText("Ann Able", "555 0001", "cell"), RecordText("Ann Able", "555 0009", "cell")}));
  Ran r = Rlore(dir, "--sync book");
  EXPECT_EQ(r.out, "book: 0 entries added, 0 changed, 0 removed; 1 card written, 0 removed; 0 conflicts kept\n");
  // The card gets a UID but its file is not renamed after it, and no second file appears.
  EXPECT_EQ(CardFiles(dir, "book"), std::vector<std::string>{"Ann Able.vcf"});
  std::string written = dir.Read("book/Ann Able.vcf");
  size_t uid = written.find("\r\nUID:");
  ASSERT_NE(uid, std::string::npos) << written;
  std::string with_uid = card;
  // The first line with its break is 13 characters and so is the second, so the UID line goes in
  // at 26. Its 42 characters are "UID:", the 36 of the UID and the line break.
  with_uid.insert(with_uid.find("\r\n") + 2 + 13, written.substr(uid + 2, 42));  // after VERSION:3.0
  size_t number = with_uid.find("555 0002");
  with_uid.replace(number, 8, "555 0009");
  // Comparing the whole card shows that the UID line and the one number are the only differences.
  EXPECT_EQ(written, with_uid);
  EXPECT_EQ(Rlore(dir, "--sync book").out, std::string("book: ") + kNothingDone);
}

TEST(SyncProgram, NumbersBeyondTheThousandEntriesWaitForRoom) {
  TempDir dir;
  std::vector<std::string> records;
  for (int i = 1; i <= 999; ++i) records.push_back(RecordText("Entry " + std::to_string(i), std::to_string(i)));
  dir.Write("PHONELIS", FileOf(records));
  ASSERT_EQ(Rlore(dir, "--sync book").exit_code, 0);
  std::string three = Card("three", "Tri Numbers", {"555 0001", "555 0002", "555 0003"});
  dir.Write("book/three.vcf", three);
  Ran r = Rlore(dir, "--sync book");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  // With 999 entries there is room for one of the three numbers; the other two are reported and
  // wait.
  EXPECT_EQ(r.out, "book: 1 entry added, 0 changed, 0 removed; 0 cards written, 0 removed; 0 conflicts kept\n");
  EXPECT_EQ(r.err,
            "rlore: 2 numbers do not fit in the 1000 entries; they come in when there is room, and no card was "
            "changed for them\n");
  // The numbers that found no room must not be taken for deleted in Ringlore, which would strike
  // them from the card.
  EXPECT_EQ(dir.Read("book/three.vcf"), three);
  // Room is made: they come in.
  records.resize(990);
  // Cutting to 990 drops entries 991 to 999, which removes their 9 cards. The first Tri number is
  // put back because it was already synced, so only the two waiting ones are added, making 993
  // entries.
  records.push_back(RecordText("Tri Numbers", "555 0001", "cell"));
  dir.Write("PHONELIS", FileOf(records));
  r = Rlore(dir, "--sync book");
  EXPECT_EQ(r.out, "book: 2 entries added, 0 changed, 0 removed; 0 cards written, 9 removed; 0 conflicts kept\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(dir.Read("book/three.vcf"), three);
}

}  // namespace
