// Export, then import into an empty directory, gives back PHONELIS byte for
// byte, through vCard and through CSV, for every entry the line editor can
// type: code page 437 bytes, leading and inner blanks, commas, semicolons
// and backslashes in any field, names with no comma or several.
#include <gtest/gtest.h>

#include "app/contacts_command.h"
#include "tests/support/directory_records.h"
#include "tests/support/fake_screen.h"

namespace {

using testing_support::FileOf;
using testing_support::RecordText;
using testing_support::TempDir;

std::vector<std::string> AwkwardEntries() {
  std::vector<std::string> entries = {
      RecordText("Smith, John", "555-0100", "work"),
      RecordText("No comma at all", "1"),
      RecordText("A, B, C", "2", "several, commas, here"),
      RecordText(" lead,inner  blanks", "  3  4 ", "  ; starts with a semicolon"),
      RecordText("back\\slash\\n", "\\5;6,7", "a\\,b\\;c\\\\"),
      RecordText("Only a name"),
      RecordText("", "", "only notes"),
      RecordText("", "8"),
      RecordText("BEGIN:VCARD", "END:VCARD", "VERSION:2.1"),
      RecordText("Name", "Number", "Notes"),
      RecordText("tel:not a uri", "tel:9", "=0D=0A not quoted-printable"),
      RecordText("'single' quotes", "=", "trailing equals ="),
      RecordText("x", "exactly thirty characters long", "the notes fill all thirty-eight places"),
      RecordText("twenty-one characters", "", ""),
  };
  // Every code page 437 byte the keyboard can give, 128 to 254, in names,
  // numbers and notes.
  std::string high;
  for (int code = 128; code < 255; ++code) high += static_cast<char>(code);
  for (size_t at = 0; at < high.size(); at += 38)
    entries.push_back(RecordText(high.substr(at, 21), high.substr(at + 3, 30), high.substr(at, 38)));
  return entries;
}

// The awkward entries with wholly blank ones among them, which the export
// leaves out.
std::string DirectoryWithBlanks() {
  std::vector<std::string> entries = AwkwardEntries();
  entries.insert(entries.begin() + 3, std::string(89, ' '));
  entries.push_back(std::string(89, ' '));
  return FileOf(entries);
}

class RoundTrip : public testing::TestWithParam<const char*> {};

TEST_P(RoundTrip, GivesBackEveryEntryByteForByte) {
  const std::string file = GetParam();
  std::string exported;
  {
    TempDir source;
    source.Write("PHONELIS", DirectoryWithBlanks());
    app::CommandResult r = app::ExportDirectory(file, app::ExportFormat::kByName);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, file + ": " + std::to_string(AwkwardEntries().size()) + " entries written\n");
    exported = source.Read(file);
    // Standard output gets the same text.
    app::ExportFormat format = file.ends_with(".csv") ? app::ExportFormat::kCsv : app::ExportFormat::kVcard;
    EXPECT_EQ(app::ExportDirectory("-", format).out, exported);
  }
  TempDir target;
  target.Write(file, exported);
  app::CommandResult r = app::ImportContacts({file});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(target.Read("PHONELIS"), FileOf(AwkwardEntries())) << exported;
}

INSTANTIATE_TEST_SUITE_P(BothFormats, RoundTrip, testing::Values("out.vcf", "out.csv"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param).substr(4);
                         });

TEST(ExportCommand, ChoosesTheFormatByNameOrByOption) {
  TempDir dir;
  dir.Write("PHONELIS", FileOf({RecordText("A", "1", "n")}));
  const std::string vcard =
      "BEGIN:VCARD\r\nVERSION:4.0\r\nPRODID:-//Ringlore//NONSGML Ringlore//EN\r\n"
      "UID:urn:uuid:84c77bd2-f1fa-8636-81c0-2d37e7259155\r\nFN:A\r\nTEL;VALUE=text:1\r\nNOTE:n\r\nEND:VCARD\r\n";
  const std::string csv = "Name,Number,Notes\r\nA,1,n\r\n";
  struct Case {
    std::string file;
    app::ExportFormat format;
    std::string text;
  };
  const Case cases[] = {
      {"a.vcf", app::ExportFormat::kByName, vcard}, {"b.VCF", app::ExportFormat::kByName, vcard},
      {"c.csv", app::ExportFormat::kByName, csv},   {"d.txt", app::ExportFormat::kCsv, csv},
      {"e.csv", app::ExportFormat::kVcard, vcard},  {"-", app::ExportFormat::kByName, vcard},
  };
  for (const Case& c : cases) {
    app::CommandResult r = app::ExportDirectory(c.file, c.format);
    EXPECT_EQ(r.exit_code, 0) << c.file;
    EXPECT_EQ(c.file == "-" ? r.out : dir.Read(c.file), c.text) << c.file;
  }
}

TEST(ExportCommand, Refusals) {
  TempDir dir;
  app::CommandResult r = app::ExportDirectory("out.vcf", app::ExportFormat::kByName);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err, "rlore: no PHONELIS in this directory\n");
  EXPECT_FALSE(dir.Exists("out.vcf"));
  dir.Write("PHONELIS", FileOf({RecordText("A", "1")}));
  r = app::ExportDirectory("out.txt", app::ExportFormat::kByName);
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_EQ(r.err, "rlore: out.txt: give --format vcf or --format csv for a name that ends in neither\n");
  r = app::ExportDirectory("no/such/dir/out.vcf", app::ExportFormat::kByName);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err, "rlore: no/such/dir/out.vcf: cannot be written\n");
}

TEST(ExportCommand, LongValuesAreFoldedWithoutSplittingACharacter) {
  TempDir dir;
  std::string notes(38, '\xC9');  // ╔, three bytes in UTF-8
  dir.Write("PHONELIS", FileOf({RecordText("A", "1", notes)}));
  std::string text = app::ExportDirectory("-", app::ExportFormat::kVcard).out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find("\r\n", at);
    ASSERT_NE(end, std::string::npos);
    EXPECT_LE(end - at, 75u);
    if (end + 3 < text.size() && text[end + 2] == ' ') {
      EXPECT_NE(static_cast<unsigned char>(text[end + 3]) & 0xC0, 0x80) << "a character split at " << end;
    }
    at = end + 2;
  }
  EXPECT_NE(text.find("\r\n "), std::string::npos) << text;
}

}  // namespace
