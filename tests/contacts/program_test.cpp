// The real program's command-line operations, run in a temporary directory
// with no terminal: exit codes, standard output and standard error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/contacts/run_rlore.h"
#include "tests/support/directory_records.h"
#include "tests/support/fake_screen.h"
#include "tests/support/program_run.h"

namespace {

using contacts_test::Ran;
using contacts_test::Rlore;
using testing_support::FileOf;
using testing_support::ProgramRun;
using testing_support::RecordText;
using testing_support::RunProgram;
using testing_support::TempDir;

const std::string kCard = "BEGIN:VCARD\nVERSION:3.0\nFN:Mo\nTEL;TYPE=CELL:555\nEND:VCARD\n";

TEST(Program, ImportsAFileWhoseNameHoldsADosSwitch) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() + "/Contacts");
  dir.Write("Contacts/mobile.vcf", kCard);
  ProgramRun r = RunProgram(dir, "--import Contacts/mobile.vcf");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out,
            "Contacts/mobile.vcf: 1 entry added, 0 duplicates skipped, 0 contacts without a number, 0 fields cut\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(dir.Read("PHONELIS"), FileOf({RecordText("Mo", "555", "cell")}));
}

TEST(Program, ImportsStandardInputAndExportsToStandardOutput) {
  TempDir dir;
  dir.Write("card", kCard);
  ProgramRun r = RunProgram(dir, "--import -", "card");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "standard input: 1 entry added, 0 duplicates skipped, 0 contacts without a number, 0 fields cut\n");
  r = RunProgram(dir, "--export - --format csv");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "Name,Number,Notes\r\nMo,555,cell\r\n");
  r = RunProgram(dir, "--export=all.vcf");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "all.vcf: 1 entry written\n");
  EXPECT_EQ(dir.Read("all.vcf"),
            "BEGIN:VCARD\r\nVERSION:4.0\r\nPRODID:-//Ringlore//NONSGML "
            "Ringlore//EN\r\nFN:Mo\r\nTEL;VALUE=text:555\r\nNOTE:cell\r\nEND:VCARD\r\n");
}

TEST(Program, ABrokenFileEndsWithCodeOneAndPhonelisUnchanged) {
  TempDir dir;
  std::string before = FileOf({RecordText("Kept", "1")});
  dir.Write("PHONELIS", before);
  dir.Write("cut.vcf", "BEGIN:VCARD\nFN:A\nTEL:1\n");
  ProgramRun r = RunProgram(dir, "--import cut.vcf");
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
  ProgramRun r = RunProgram(dir, "--import a.vcf");
  holder.Release();
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("rlore: PHONELIS is in use by another Ringlore"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("; nothing was imported\n"), std::string::npos) << r.err;
  EXPECT_EQ(dir.Read("PHONELIS"), before);
  // Once it is given back the import goes ahead.
  EXPECT_EQ(RunProgram(dir, "--import a.vcf").exit_code, 0);
}

TEST(Program, UsageHelpAndVersion) {
  TempDir dir;
  ProgramRun r = RunProgram(dir, "--frobnicate /N");
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), "rlore: unknown option '--frobnicate'\n");
  EXPECT_NE(r.err.find("Usage: rlore"), std::string::npos) << r.err;

  r = RunProgram(dir, "--help");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_NE(r.out.find("--import FILE..."), std::string::npos) << r.out;
  EXPECT_EQ(r.err, "");

  r = RunProgram(dir, "--version");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, "rlore (Ringlore) 1.5\n");

  // A line with no switch still prints the DOS usage text.
  r = RunProgram(dir, "hello");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out.substr(0, 23), "Type RLORE /C for color");
  EXPECT_FALSE(dir.Exists("PHONELIS"));
}

}  // namespace
