// Export, then import into an empty directory, gives back PHONELIS byte for
// byte, through vCard and through CSV, for every entry the line editor can
// type: code page 437 bytes (the glyphs of codes 1 to 31 and 127 too),
// leading and inner blanks, commas, semicolons and backslashes in any
// field, names with no comma or several, notes that begin with a type
// label, numbers with an extension.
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
      // Notes that begin with a type label become the TEL's type and come
      // back; numbers as the user typed them are never rewritten.
      RecordText("Labels", "555-1234 ext 22", "cell; friend"),
      RecordText("Labels", "1;ext=2", "work, work fax"),
      RecordText("Labels", "1 X 2", "cell friend"),
      RecordText("Labels", "", "mobile; mobile"),
      RecordText("Labels", "3", "home fax, fax work;  x"),
      RecordText("Labels", "4", "hotel"),
  };
  // The codes the screen shows as glyphs, 1 to 31 and 127.
  std::string low;
  for (int code = 1; code < 32; ++code) low += static_cast<char>(code);
  low += '\x7F';
  entries.push_back(RecordText(low.substr(0, 21), low.substr(2, 30), low));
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
  EXPECT_EQ(r.err, "rlore: no/such/dir/out.vcf: cannot be written: no such file or folder\n");
}

// The lines of the export that begin with one of the prefixes.
std::vector<std::string> LinesStarting(const std::string& text, std::initializer_list<std::string> prefixes) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find("\r\n", at);
    std::string line = text.substr(at, end - at);
    for (const std::string& p : prefixes)
      if (line.starts_with(p)) lines.push_back(line);
    at = end + 2;
  }
  return lines;
}

TEST(ExportCommand, EveryCardHasAUidOfItsRecordAndPlace) {
  std::vector<std::string> entries = {RecordText("A", "1"), RecordText("A", "1"), RecordText("B", "2")};
  TempDir dir;
  dir.Write("PHONELIS", FileOf(entries));
  std::vector<std::string> uids = LinesStarting(app::ExportDirectory("-", app::ExportFormat::kVcard).out, {"UID:"});
  ASSERT_EQ(uids.size(), 3u);
  EXPECT_NE(uids[0], uids[1]);  // two equal records are two cards
  EXPECT_NE(uids[1], uids[2]);
  for (const std::string& uid : uids) EXPECT_EQ(uid.size(), std::string("UID:urn:uuid:").size() + 36) << uid;
  // An unchanged directory gives the same UIDs; a changed entry another.
  EXPECT_EQ(LinesStarting(app::ExportDirectory("-", app::ExportFormat::kVcard).out, {"UID:"}), uids);
  entries[2] = RecordText("B", "3");
  dir.Write("PHONELIS", FileOf(entries));
  std::vector<std::string> changed = LinesStarting(app::ExportDirectory("-", app::ExportFormat::kVcard).out, {"UID:"});
  ASSERT_EQ(changed.size(), 3u);
  EXPECT_EQ(changed[0], uids[0]);
  EXPECT_NE(changed[2], uids[2]);
}

TEST(ExportCommand, TheLabelTheNotesBeginWithTypesTheNumber) {
  struct Case {
    std::string notes;
    std::vector<std::string> lines;  // TEL, X-ABLabel and NOTE lines
  };
  const Case cases[] = {
      {"cell", {"TEL;VALUE=text;TYPE=cell:1"}},
      {"cell; met at the fair", {"TEL;VALUE=text;TYPE=cell:1", "NOTE:met at the fair"}},
      {"home fax", {"TEL;VALUE=text;TYPE=home,fax:1"}},
      {"work, work fax", {"TEL;VALUE=text;TYPE=work:1", "TEL;VALUE=text;TYPE=work,fax:1"}},
      {"mobile; x", {"item1.TEL;VALUE=text;TYPE=cell:1", "item1.X-ABLabel:mobile", "NOTE:x"}},
      {"hotel", {"TEL;VALUE=text;TYPE=x-hotel:1"}},
      // Not a label: another word after it, capitals, no blank after ";".
      {"cell friend", {"TEL;VALUE=text:1", "NOTE:cell friend"}},
      {"Cell; x", {"TEL;VALUE=text:1", "NOTE:Cell\\; x"}},
      {"cell;x", {"TEL;VALUE=text:1", "NOTE:cell\\;x"}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.Write("PHONELIS", FileOf({RecordText("A", "1", c.notes)}));
    std::string text = app::ExportDirectory("-", app::ExportFormat::kVcard).out;
    EXPECT_EQ(LinesStarting(text, {"TEL", "item", "NOTE"}), c.lines) << c.notes;
  }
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
