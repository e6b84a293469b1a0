// The export read by another vdir program: khard (Debian's, installed for
// the tests) lists every exported entry, split one card a file as a vdir
// holds them, and shows each number with its kind.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/contacts_command.h"
#include "tests/support/directory_records.h"
#include "tests/support/fake_screen.h"
#include "tests/support/tmux.h"

namespace {

using testing_support::FileOf;
using testing_support::RecordText;
using testing_support::ShellQuoted;
using testing_support::TempDir;

// The cards of an export, one a file, as a vdir keeps them.
void SplitIntoVdir(const std::string& text, const TempDir& dir, const std::string& folder) {
  std::filesystem::create_directory(dir.path() + "/" + folder);
  int n = 0;
  for (size_t at = 0; (at = text.find("BEGIN:VCARD", at)) != std::string::npos;) {
    size_t end = text.find("END:VCARD\r\n", at) + 11;
    dir.Write(folder + "/" + std::to_string(++n) + ".vcf", text.substr(at, end - at));
    at = end;
  }
}

// khard's output for the action, with its own configuration in the folder.
std::string Khard(const TempDir& dir, const std::string& action, std::string& err) {
  std::string command = "cd " + ShellQuoted(dir.path()) + " && HOME=" + ShellQuoted(dir.path()) +
                        " khard -c khard.conf " + action + " >.khard 2>.khard-err";
  int status = std::system(command.c_str());
  err = dir.Read(".khard-err");
  EXPECT_EQ(status, 0) << action << ": " << err;
  return dir.Read(".khard");
}

TEST(Khard, ListsEveryExportedEntryWithTheKindOfItsNumber) {
  TempDir dir;
  dir.Write("PHONELIS", FileOf({
                            RecordText("Smith, John", "555-0100", "cell; met at the fair"),
                            RecordText("Doe, Jane", "555-0101", "work, work fax"),
                            RecordText("Roe, Ann", "555 0102 x7", "mobile"),
                            RecordText("Roe, Ann", "555 0102 x7", "mobile"),  // the same twice
                            RecordText("Poe, Al", "555-0103", "cell friend"),
                            RecordText("Lee, Kim", "555-0104", "home fax"),
                        }));
  app::CommandResult exported = app::ExportDirectory("all.vcf", app::ExportFormat::kByName);
  ASSERT_EQ(exported.exit_code, 0) << exported.err;
  SplitIntoVdir(dir.Read("all.vcf"), dir, "cards");
  dir.Write("khard.conf", "[addressbooks]\n[[ringlore]]\npath = " + dir.path() + "/cards\n");

  std::string err;
  std::string list = Khard(dir, "list --parsable", err);
  EXPECT_EQ(err, "");  // no card refused ("has no UID and will not be available")
  for (const char* name : {"Smith, John", "Doe, Jane", "Poe, Al", "Lee, Kim"})
    EXPECT_NE(list.find(std::string("\t") + name + "\t"), std::string::npos) << name << " in\n" << list;
  size_t first = list.find("\tRoe, Ann\t");
  ASSERT_NE(first, std::string::npos) << list;
  EXPECT_NE(list.find("\tRoe, Ann\t", first + 1), std::string::npos) << "both of Ann's cards in\n" << list;

  std::string phones = Khard(dir, "phone --parsable", err);
  EXPECT_EQ(err, "");
  // khard's default type for an untyped number is "voice".
  for (const char* line :
       {"555-0100\tSmith, John\tcell\n", "555-0101\tDoe, Jane\twork\n", "555-0101\tDoe, Jane\twork, fax\n",
        "555 0102 x7\tRoe, Ann\tmobile, cell\n", "555-0103\tPoe, Al\tvoice\n", "555-0104\tLee, Kim\thome, fax\n"})
    EXPECT_NE(phones.find(line), std::string::npos) << line << "in\n" << phones;
}

}  // namespace
