// The real program's command-line operations, run in a temporary directory
// with no terminal: exit codes, standard output and standard error.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/contacts/run_rlore.h"
#include "tests/support/directory_records.h"
#include "tests/support/fake_screen.h"
#include "tests/support/program_run.h"
#include "tests/support/tmux.h"

namespace {

using contacts_test::Ran;
using contacts_test::Rlore;
using testing_support::FileOf;
using testing_support::RecordText;
using testing_support::ShellQuoted;
using testing_support::TempDir;

const std::string kCard = "BEGIN:VCARD\nVERSION:3.0\nFN:Mo\nTEL;TYPE=CELL:555\nEND:VCARD\n";

TEST(Program, ImportsAFileWhoseNameHoldsADosSwitch) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() + "/Contacts");
  dir.Write("Contacts/mobile.vcf", kCard);
  Ran r = Rlore(dir, "--import Contacts/mobile.vcf");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out,
            "Contacts/mobile.vcf: 1 entry added, 0 duplicates skipped, 0 contacts without a number, 0 fields cut\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(dir.Read("PHONELIS"), FileOf({RecordText("Mo", "555", "cell")}));
}

TEST(Program, ImportsStandardInputAndExportsToStandardOutput) {
  TempDir dir;
  dir.Write("card", kCard);
  Ran r = Rlore(dir, "--import -", "card");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "standard input: 1 entry added, 0 duplicates skipped, 0 contacts without a number, 0 fields cut\n");
  r = Rlore(dir, "--export - --format csv");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "Name,Number,Notes\r\nMo,555,cell\r\n");
  r = Rlore(dir, "--export=all.vcf");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "all.vcf: 1 entry written\n");
  // The UID is made from the record and its place; it must not change
  // from one version to the next, or an address book would take every
  // card for a new one.
  EXPECT_EQ(dir.Read("all.vcf"),
            "BEGIN:VCARD\r\nVERSION:4.0\r\nPRODID:-//Ringlore//NONSGML Ringlore//EN\r\n"
            "UID:urn:uuid:b24869cf-9233-80bd-8eb9-eb5106036136\r\nFN:Mo\r\nTEL;VALUE=text;TYPE=cell:555\r\n"
            "END:VCARD\r\n");
}

TEST(Program, ABrokenFileEndsWithCodeOneAndPhonelisUnchanged) {
  TempDir dir;
  std::string before = FileOf({RecordText("Kept", "1")});
  dir.Write("PHONELIS", before);
  dir.Write("cut.vcf", "BEGIN:VCARD\nFN:A\nTEL:1\n");
  Ran r = Rlore(dir, "--import cut.vcf");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "rlore: cut.vcf: line 1: card without END:VCARD; nothing was imported\n");
  EXPECT_EQ(dir.Read("PHONELIS"), before);
}

TEST(Program, AnImportWaitsForNoOtherRunAndChangesNothingMeanwhile) {
  TempDir dir;
  std::string before = FileOf({RecordText("Kept", "1")});
  dir.Write("PHONELIS", before);
  dir.Write("a.vcf", kCard);
  // Another Ringlore on this directory holds the lock beside PHONELIS.
  testing_support::DirectoryLockHolder holder(dir);
  Ran r = Rlore(dir, "--import a.vcf");
  holder.Release();
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("rlore: PHONELIS is in use by another Ringlore"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("; nothing was imported\n"), std::string::npos) << r.err;
  EXPECT_EQ(dir.Read("PHONELIS"), before);
  // Once it is given back the import goes ahead.
  EXPECT_EQ(Rlore(dir, "--import a.vcf").exit_code, 0);
}

TEST(Program, ImportsFromAPipeOrAFifo) {
  TempDir dir;
  dir.Write("card", kCard);
  ASSERT_EQ(::mkfifo((dir.path() + "/fifo").c_str(), 0600), 0);
  // A FIFO written by another program, and a pipe named by its
  // descriptor, as <(iconv ...) names one.
  struct Case {
    const char* what;
    std::string args, shown;
  };
  const Case cases[] = {
      // The writer gives up after a generous while, should the import
      // never open the FIFO.
      {"a FIFO", "--import fifo & timeout 60 sh -c 'cat card >fifo'; wait $!", "fifo"},
      {"a pipe", "--import /proc/self/fd/3 3<&0 <card", "/proc/self/fd/3"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(dir.path() + "/PHONELIS");
    std::string command = "cd " + ShellQuoted(dir.path()) + " && cat card | { " + ShellQuoted(RINGLORE_BINARY) + " " +
                          c.args + "; } >.out 2>.err";
    EXPECT_EQ(std::system(command.c_str()), 0) << c.what << ": " << dir.Read(".err");
    EXPECT_EQ(dir.Read(".out"),
              c.shown + ": 1 entry added, 0 duplicates skipped, 0 contacts without a number, 0 fields cut\n")
        << c.what;
    EXPECT_EQ(dir.Read("PHONELIS"), FileOf({RecordText("Mo", "555", "cell")})) << c.what;
  }
  // PHONELIS itself must be a regular file.
  std::filesystem::remove(dir.path() + "/PHONELIS");
  ASSERT_EQ(::mkfifo((dir.path() + "/PHONELIS").c_str(), 0600), 0);
  Ran r = Rlore(dir, "--import card");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("PHONELIS"), std::string::npos) << r.err;
}

// The inputs of the memory test, made when asked for: the test's own
// memory is the program's at the fork, so it must hold none of them then.
std::string LargeInput(const std::string& file) {
  std::string bytes;
  if (file == "rows.csv") {  // 4 MB
    bytes = "Name,Phone\n";
    for (int i = 0; i < 1000000; ++i) bytes += "Na,\n";
  } else if (file == "numbered.csv") {
    bytes = "Name,Phone\n";
    for (int i = 0; i < 300000; ++i) bytes += "N,1" + std::to_string(i) + "\n";
  } else {  // 10 MB: a photo of 1 MB and 190,000 small cards
    bytes = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Photo\r\nTEL:1\r\nPHOTO;ENCODING=b;TYPE=JPEG:";
    for (int i = 0; i < 15000; ++i) bytes += std::string(72, 'A') + "\r\n ";
    bytes += "A\r\nEND:VCARD\r\n";
    for (int i = 0; i < 190000; ++i)
      bytes += "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:N" + std::to_string(i) + "\r\nEND:VCARD\r\n";
  }
  return bytes;
}

TEST(Program, ImportsLargeFilesInLittleMemory) {
  // The whole input is read, a contact at a time: a 4 MB CSV of a million
  // rows of names without numbers, a 10 MB vCard file; or reading stops
  // after the 1001st new entry. The program's peak memory stays under
  // 100 MB (it held 340 MB and 130 MB for these when it read whole files).
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's shadow and quarantine are no memory of the program's; the normal build "
                  "measures it";
#endif
  struct Case {
    std::string file, out;
    int exit_code;
  };
  const Case cases[] = {
      {"rows.csv", "rows.csv: 0 entries added, 0 duplicates skipped, 1000000 contacts without a number, 0 fields cut\n",
       0},
      {"numbered.csv", "", 1},
      {"cards.vcf", "cards.vcf: 1 entry added, 0 duplicates skipped, 190000 contacts without a number, 0 fields cut\n",
       0},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.Write(c.file, LargeInput(c.file));
    pid_t child = ::fork();
    if (child == 0) {
      int out = ::open(".out", O_WRONLY | O_CREAT | O_TRUNC, 0600), err = ::open(".err", O_WRONLY | O_CREAT, 0600);
      ::dup2(out, 1);
      ::dup2(err, 2);
      ::execl(RINGLORE_BINARY, "rlore", "--import", c.file.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    ASSERT_EQ(::wait4(child, &status, 0, &usage), child);
    EXPECT_EQ(WEXITSTATUS(status), c.exit_code) << c.file << ": " << dir.Read(".err");
    if (c.exit_code == 0) {
      EXPECT_EQ(dir.Read(".out"), c.out);
    }
    // The peak includes the few MB the test held when it forked.
    EXPECT_LT(usage.ru_maxrss / 1024.0, 100) << c.file << ": MB at the peak";
  }
}

TEST(Program, ASecondExportIsAWrongCommandLine) {
  TempDir dir;
  dir.Write("PHONELIS", FileOf({RecordText("A", "1")}));
  Ran r = Rlore(dir, "--export a.vcf --export b.vcf");
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), "rlore: option '--export' goes once: one export writes one file\n");
  EXPECT_FALSE(dir.Exists("a.vcf"));
  EXPECT_FALSE(dir.Exists("b.vcf"));
}

TEST(Program, UsageHelpAndVersion) {
  TempDir dir;
  Ran r = Rlore(dir, "--frobnicate /N");
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), "rlore: unknown option '--frobnicate'\n");
  EXPECT_NE(r.err.find("Usage: rlore"), std::string::npos) << r.err;

  r = Rlore(dir, "--help");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.out.find("--import FILE..."), std::string::npos) << r.out;
  EXPECT_EQ(r.err, "");

  r = Rlore(dir, "--version");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, "rlore (Ringlore) 1.5\n");

  // A line with no switch still prints the DOS usage text.
  r = Rlore(dir, "hello");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out.substr(0, 23), "Type RLORE /C for color");
  EXPECT_FALSE(dir.Exists("PHONELIS"));
}

}  // namespace
