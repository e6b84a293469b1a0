// rlore --import in-process, in a temporary directory: the blank entry of
// a new PHONELIS, duplicates, the summary line, and every failure leaving
// PHONELIS as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/contacts_command.h"
#include "tests/support/directory_records.h"
#include "tests/support/fake_screen.h"

namespace {

using testing_support::FileOf;
using testing_support::RecordText;
using testing_support::TempDir;

// One card with two numbers, which becomes two entries; tests that count new entries rely on it
// being two.
const std::string kTwoNumbers =
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Doe;Jane;;;\r\nTEL;TYPE=CELL:555 0100\r\nTEL;TYPE=HOME:555 0101\r\nEND:VCARD\r\n";

// The records kTwoNumbers must give, in the order of its TEL lines, with each TYPE in lower case
// in the notes.
std::vector<std::string> JaneDoe() {
  return {RecordText("Doe, Jane", "555 0100", "cell"), RecordText("Doe, Jane", "555 0101", "home")};
}

// Whether PHONELIS holds just the blank entry or does not exist yet, the result must be the same
// bytes: a count of 2 and Jane's two records, with no blank record before them.
TEST(ImportCommand, TheBlankEntryOfANewDirectoryIsReplaced) {
  for (bool file_exists : {true, false}) {
    TempDir dir;
    // A count line of 1 and a single record of 89 spaces.
    if (file_exists) dir.Write("PHONELIS", "1\r\n" + std::string(89, ' ') + "\r\n");
    dir.Write("jane.vcf", kTwoNumbers);
    app::CommandResult r = app::ImportContacts({"jane.vcf"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "jane.vcf: 2 entries added, 0 duplicates skipped, 0 contacts without a number, 0 fields cut\n");
    EXPECT_EQ(dir.Read("PHONELIS"), FileOf(JaneDoe())) << file_exists;
  }
}

// Nothing to add is a success and not a failure: the exit code is 0, and PHONELIS is still
// written, holding the one blank entry.
TEST(ImportCommand, NothingToAddKeepsTheBlankEntryAndAMissingFileIsCreated) {
  TempDir dir;
  dir.Write("none.csv", "Name,Phone\nNobody,\n");
  app::CommandResult r = app::ImportContacts({"none.csv"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, "none.csv: 0 entries added, 0 duplicates skipped, 1 contact without a number, 0 fields cut\n");
  EXPECT_EQ(dir.Read("PHONELIS"), "1\r\n" + std::string(89, ' ') + "\r\n");
  // A phone's card whose numbers are all empty has none.
  dir.Write("empty.vcf", "BEGIN:VCARD\nVERSION:3.0\nFN:Empty Tel\nTEL;TYPE=cell:\nTEL;TYPE=work: \nEND:VCARD\n");
  // This import starts from the PHONELIS the first one created. A number of only blanks is as
  // empty as none, and the card counts once, though it has two TEL lines.
  r = app::ImportContacts({"empty.vcf"});
  EXPECT_EQ(r.out, "empty.vcf: 0 entries added, 0 duplicates skipped, 1 contact without a number, 0 fields cut\n");
  EXPECT_EQ(dir.Read("PHONELIS"), "1\r\n" + std::string(89, ' ') + "\r\n");
}

TEST(ImportCommand, DuplicatesAreSkippedSoImportingTwiceChangesNothing) {
  TempDir dir;
  // The second record equals one of Jane's two in every field, so just the cell number is new to
  // this directory.
  std::vector<std::string> existing = {RecordText("Zed", "1"), RecordText("Doe, Jane", "555 0101", "home")};
  dir.Write("PHONELIS", FileOf(existing));
  dir.Write("jane.vcf", kTwoNumbers);
  app::CommandResult first = app::ImportContacts({"jane.vcf"});
  EXPECT_EQ(first.out, "jane.vcf: 1 entry added, 1 duplicate skipped, 0 contacts without a number, 0 fields cut\n");
  std::string after_first = dir.Read("PHONELIS");
  // The new entry goes after the existing ones, which keep their order; nothing is sorted, so Zed
  // stays first.
  EXPECT_EQ(after_first, FileOf({existing[0], existing[1], JaneDoe()[0]}));
  // Naming the file twice in one command gives a summary line for each time, and each counts its
  // own two duplicates.
  app::CommandResult second = app::ImportContacts({"jane.vcf", "jane.vcf"});
  EXPECT_EQ(second.exit_code, 0);
  EXPECT_EQ(second.out,
            "jane.vcf: 0 entries added, 2 duplicates skipped, 0 contacts without a number, 0 fields cut\n"
            "jane.vcf: 0 entries added, 2 duplicates skipped, 0 contacts without a number, 0 fields cut\n");
  EXPECT_EQ(dir.Read("PHONELIS"), after_first);
}

TEST(ImportCommand, AFileThatRepeatsAnEntryKeepsBoth) {
  // A directory with two equal entries, exported and imported again, must
  // come back whole: duplicates are looked for among the entries that were
  // there before the file.
  TempDir dir;
  dir.Write("twice.csv", "Name,Number,Notes\r\nA,1,\r\nA,1,\r\n");
  // There is no PHONELIS yet, so neither row has an earlier entry to equal and both are added.
  EXPECT_EQ(app::ImportContacts({"twice.csv"}).exit_code, 0);
  EXPECT_EQ(dir.Read("PHONELIS"), FileOf({RecordText("A", "1"), RecordText("A", "1")}));
}

TEST(ImportCommand, ABrokenOrUnreadableFileChangesNothing) {
  // The second file of an import, with the exact message it must cause.
  struct Case {
    const char* what;
    std::string name;
    const char* bytes;  // nullptr: not written
    std::string err;
  };
  const Case cases[] = {
      {"card without its end", "cut.vcf", "BEGIN:VCARD\nFN:A\nTEL:1\nEND:VCARD\nBEGIN:VCARD\nFN:B\nTEL:2\n",
       "rlore: cut.vcf: line 5: card without END:VCARD; nothing was imported\n"},
      {"CSV with no phone column", "mail.csv", "Name,E-mail\nA,a@b\n",
       "rlore: mail.csv: line 1: no phone column in the header (Ringlore reads a CSV whose first line names a name "
       "column and a phone column, such as Name,Phone or First Name,Last Name,Mobile Phone); nothing was imported\n"},
      {"CSV with an open quote", "open.csv", "Name,Phone\nA,\"1\n",
       "rlore: open.csv: line 2: quoted field without its closing quote; nothing was imported\n"},
      {"missing file", "gone.vcf", nullptr, "rlore: gone.vcf: no such file; nothing was imported\n"},
      {"a directory", ".", nullptr, "rlore: .: cannot be read: it is a directory; nothing was imported\n"},
  };
  // A new directory for each case, so that no file or PHONELIS of one case reaches the next.
  for (const Case& c : cases) {
    TempDir dir;
    std::string before = FileOf({RecordText("Kept", "9")});
    dir.Write("PHONELIS", before);
    dir.Write("good.vcf", kTwoNumbers);
    if (c.bytes != nullptr) dir.Write(c.name, c.bytes);
    // The sound file comes first, so its two entries have already been read when the second one
    // fails. They must not reach PHONELIS, and not even its summary line may be printed: an import
    // takes all its files or none.
    app::CommandResult r = app::ImportContacts({"good.vcf", c.name});
    EXPECT_EQ(r.exit_code, 1) << c.what;
    EXPECT_EQ(r.out, "") << c.what;
    EXPECT_EQ(r.err, c.err) << c.what;
    EXPECT_EQ(dir.Read("PHONELIS"), before) << c.what;
  }
}

TEST(ImportCommand, NothingIsAddedPastAThousandEntries) {
  std::vector<std::string> many;
  // Each record has a name and number of its own, so none can be skipped as a duplicate and the
  // directory has room for exactly two more.
  for (int i = 1; i <= 998; ++i) many.push_back(RecordText("E" + std::to_string(i), std::to_string(i)));
  TempDir dir;
  dir.Write("PHONELIS", FileOf(many));
  dir.Write("jane.vcf", kTwoNumbers);
  dir.Write("more.csv", "Name,Phone\nBo,7\n");
  // New entries are counted over all the files together: 998 + 2 + 1 is 1001, one too many. Jane's
  // two would fit alone but are held back as well.
  app::CommandResult r = app::ImportContacts({"jane.vcf", "more.csv"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "rlore: the directory has room for 2 more entries of the 1000, the files have 3 new entries; nothing was "
            "imported, PHONELIS is unchanged\n");
  EXPECT_EQ(dir.Read("PHONELIS"), FileOf(many));
  // Exactly up to 1000 fits.
  r = app::ImportContacts({"jane.vcf"});
  EXPECT_EQ(r.exit_code, 0);
  // The count line alone is compared: four digits, CR and LF make the six bytes.
  EXPECT_EQ(dir.Read("PHONELIS").substr(0, 6), "1000\r\n");
}

// A count line and as many records, each naming its number.
std::string ManyRecords(int count, int records) {
  // The count goes into the first line only, while records sets how many are really written, so a
  // file can be made whose two numbers disagree.
  std::string file = std::to_string(count) + "\r\n";
  for (int i = 1; i <= records; ++i) file += RecordText("E" + std::to_string(i), std::to_string(i)) + "\r\n";
  return file;
}

TEST(ImportCommand, ADamagedDirectoryIsLeftAlone) {
  struct Case {
    std::string damaged, err;
  };
  // Each file breaks in its own way. A count of 3 with one record ends where entry 2 should begin;
  // a count of 1 with two records holds too many. In the last, 1001 records are fewer than the
  // 1500 announced, yet the message is about the limit of 1000 and not about a file that ends
  // early.
  const Case cases[] = {
      {"3\r\n" + RecordText("A", "1") + "\r\n", "rlore: PHONELIS: the file ends inside entry 2; it is left as it is\n"},
      {"", "rlore: PHONELIS: the file is empty; it is left as it is\n"},
      {"1\r\n" + RecordText("A", "1") + "\r\n" + RecordText("B", "2") + "\r\n",
       "rlore: PHONELIS: the file holds more entries than its count line (1) says; it is left as it is\n"},
      {"x1\r\n" + RecordText("A", "1") + "\r\n",
       "rlore: PHONELIS: the count line is not a number; it is left as it is\n"},
      {ManyRecords(1500, 1001), "rlore: PHONELIS: the file holds more than 1000 entries; it is left as it is\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.Write("PHONELIS", c.damaged);
    dir.Write("jane.vcf", kTwoNumbers);
    app::CommandResult r = app::ImportContacts({"jane.vcf"});
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(r.err, c.err);
    // The damaged bytes must come back exactly, as the import neither repairs the file nor
    // replaces it with a new one.
    EXPECT_EQ(dir.Read("PHONELIS"), c.damaged);
  }
}

TEST(ImportCommand, AnEmptyFileOfEitherKindAddsNothing) {
  // An empty directory exports an empty .vcf; that file imports again.
  TempDir source;
  source.Write("PHONELIS", "0\r\n");
  // The name is relative, so the export has to run while source is the only temporary directory,
  // before the loop makes others. A failure stops the test here, as the loop needs the exported
  // bytes.
  ASSERT_EQ(app::ExportDirectory("empty.vcf", app::ExportFormat::kByName).exit_code, 0);
  std::string exported = source.Read("empty.vcf");
  // Each pair is a file name and its bytes; the exported text was read into memory because every
  // round imports in a directory of its own.
  for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::string>>{
           {"empty.vcf", exported}, {"blank.csv", " \r\n\r\n"}, {"bom.csv", "\xEF\xBB\xBF"}}) {
    TempDir dir;
    std::string before = FileOf({RecordText("Kept", "9")});
    dir.Write("PHONELIS", before);
    dir.Write(name, bytes);
    app::CommandResult r = app::ImportContacts({name});
    EXPECT_EQ(r.exit_code, 0) << name;
    EXPECT_EQ(r.err, "") << name;
    EXPECT_EQ(r.out, name + ": 0 entries added, 0 duplicates skipped, 0 contacts without a number, 0 fields cut\n");
    EXPECT_EQ(dir.Read("PHONELIS"), before) << name;
  }
}

TEST(ImportCommand, TheSummaryCountsWhatWasAdded) {
  // A record cut to fit that is already in the directory is a duplicate:
  // its cut field is not counted. A name in another script counts as
  // transliterated once for the contact, not once a number.
  const std::string long_name = "A name of more than twenty-one";
  TempDir dir;
  dir.Write("PHONELIS", FileOf({RecordText("A name of more than t", "1")}));
  dir.Write("c.csv", "Name,Phone,Mobile\n" + long_name + ",1,2\n\xD0\x9E\xD0\xBB\xD1\x8C\xD0\xB3\xD0\xB0,3,4\n");
  // The first row's name is cut to 21 characters. With number 1 it equals the entry already there,
  // a duplicate whose cut is not counted; with number 2 it is added, giving the one cut field. The
  // second row adds two entries under one transliterated name, which makes three added.
  app::CommandResult r = app::ImportContacts({"c.csv"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out,
            "c.csv: 3 entries added, 1 duplicate skipped, 0 contacts without a number, 1 field cut, 1 name "
            "transliterated\n");
  EXPECT_EQ(dir.Read("PHONELIS"),
            FileOf({RecordText("A name of more than t", "1"), RecordText("A name of more than t", "2", "mobile"),
                    RecordText("Ol'ga", "3"), RecordText("Ol'ga", "4", "mobile")}));
}

TEST(ImportCommand, StopsReadingOnceTheFilesHoldMoreThanADirectory) {
  // The import stops after the 1001st new entry, as no directory could
  // take them, and says so: the open quote at the end of the file and the
  // next file are not read.
  TempDir dir;
  std::string rows = "Name,Phone\n";
  // Every row is a new entry, far more than a directory holds, so the limit is reached long before
  // the open quote on the last line.
  for (int i = 0; i < 200000; ++i) rows += "N" + std::to_string(i) + "," + std::to_string(i) + "\n";
  dir.Write("many.csv", rows + "\"never closed\n");
  // This text has no name or phone column, so reading it would bring a different error from the
  // one expected.
  dir.Write("later.csv", "not read");
  app::CommandResult r = app::ImportContacts({"many.csv", "later.csv"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, "");
  // With no PHONELIS the whole 1000 is free. The message says "more than 1000" and gives no exact
  // count, because reading stopped before the total was known.
  EXPECT_EQ(r.err,
            "rlore: the directory has room for 1000 more entries of the 1000, the files have more than 1000 new "
            "entries; nothing was imported, PHONELIS is unchanged\n");
  // A refused import does not create the file either, not even with the blank entry.
  EXPECT_FALSE(dir.Exists("PHONELIS"));
}

TEST(ImportCommand, AFailedSaveSaysWhy) {
  TempDir dir;
  std::string before = FileOf({RecordText("Kept", "9")});
  dir.Write("PHONELIS", before);
  dir.Write("jane.vcf", kTwoNumbers);
  // The link can be made only once PHONELIS exists. jane.vcf itself reads well, so the second name
  // of the file is the one thing that stops the save.
  std::filesystem::create_hard_link(dir.path() + "/PHONELIS", dir.path() + "/shared");
  app::CommandResult r = app::ImportContacts({"jane.vcf"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err,
            "rlore: PHONELIS: cannot be saved: it has other hard links (share it through a symbolic link instead); it "
            "is unchanged\n");
  EXPECT_EQ(dir.Read("PHONELIS"), before);
}

TEST(ImportCommand, CutFieldsAreCounted) {
  TempDir dir;
  dir.Write("long.csv",
            "Name,Mobile,Notes\n"
            "A name of more than twenty-one,+1 555 0100 0101 0102 0103 0104 0105,short\n");
  app::CommandResult r = app::ImportContacts({"long.csv"});
  // Fields are counted, not entries: the one entry has both its name and its number cut.
  EXPECT_EQ(r.out, "long.csv: 1 entry added, 0 duplicates skipped, 0 contacts without a number, 2 fields cut\n");
  // The name keeps 21 characters and the number 30 of its 36; the notes fit whole, with the kind
  // from the Mobile column put before them.
  EXPECT_EQ(dir.Read("PHONELIS"),
            FileOf({RecordText("A name of more than t", "+1 555 0100 0101 0102 0103 010", "mobile; short")}));
}

}  // namespace
