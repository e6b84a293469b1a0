// CSV: the RFC 4180 records, the layouts told apart by the header, the
// character sets, and the faults.
#include "contacts/csv_reader.h"

#include <gtest/gtest.h>

#include "contacts/csv_rows.h"
#include "tests/contacts/contact_records.h"

namespace contacts_test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// One input for the splitter with the rows it must give and, row by row in the same order, the
// line of the text on which each begins, counted from 1.
struct SplitCase {
  std::string text;
  Rows rows;
  std::vector<int> lines;
};

TEST(CsvRows, SplitsAsRfc4180) {
  const SplitCase cases[] = {
      {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}, {1, 2}},
      {"a,b\nc,d", {{"a", "b"}, {"c", "d"}}, {1, 2}},
      // Quoted separators, doubled quotes, line ends inside a field (the
      // next record's line counts them).
      {"\"x,y\",\"say \"\"hi\"\"\"\n\"two\r\nlines\",z\nlast,",
       {{"x,y", "say \"hi\""}, {"two\r\nlines", "z"}, {"last", ""}},
       {1, 2, 4}},
      // Blanks are kept, quoted or not; empty fields and empty lines.
      {"  a , \" b \" ,\n\n,,\n", {{"  a ", " \" b \" ", ""}, {"", "", ""}}, {1, 3}},
      {"\"\"\n", {{""}}, {1}},
      // A stray quote inside a field, text after a closing quote.
      {"ab\"c,\"d\"e\n", {{"ab\"c", "de"}}, {1}},
  };
  for (const SplitCase& c : cases) {
    contacts::CsvRows got = contacts::SplitCsv(c.text, ',');
    // An error_line of 0 means no fault, as lines count from 1.
    EXPECT_EQ(got.error_line, 0) << c.text;
    Rows rows;
    std::vector<int> lines;
    // Fields and line numbers go into separate plain vectors, so that each is compared whole and a
    // failure prints both sides.
    for (const auto& r : got.rows) {
      rows.push_back(r.fields);
      lines.push_back(r.line);
    }
    EXPECT_EQ(rows, c.rows) << c.text;
    EXPECT_EQ(lines, c.lines) << c.text;
  }
}

TEST(CsvRows, AQuoteThatNeverClosesIsAFaultWhereItOpens) {
  EXPECT_EQ(contacts::SplitCsv("a,b\nc,\"open\nmore\nstill\n", ',').error_line, 2);
}

TEST(CsvRows, TheSeparatorComesFromTheHeaderLine) {
  // The header's one semicolon decides; the comma in the row below has no say.
  EXPECT_EQ(contacts::CsvSeparator("Name;Phone\n1,2;3\n"), ';');
  EXPECT_EQ(contacts::CsvSeparator("Name\tPhone\n"), '\t');
  // A semicolon inside quotes does not count as a separator, and a header with no separator at
  // all, as in the next check, falls back to the comma.
  EXPECT_EQ(contacts::CsvSeparator("\"a;b\",c\n"), ',');
  EXPECT_EQ(contacts::CsvSeparator("Name\n"), ',');
}

struct LayoutCase {
  const char* what;
  std::string file;
  std::vector<std::string> records;
  int without_number = 0;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LayoutCase; a failure then names the layout.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.what; }

class CsvLayoutTest : public testing::TestWithParam<LayoutCase> {};

// The bytes take the same path as an import, through ReadContactFile and RecordsOf, so detecting
// the layout and character set is checked along with the splitting.
TEST_P(CsvLayoutTest, GivesTheRecords) {
  Records got = RecordsOfFile(GetParam().file);
  EXPECT_EQ(got.error, "");
  EXPECT_EQ(got.records, GetParam().records);
  EXPECT_EQ(got.without_number, GetParam().without_number);
}

// The UTF-16 text needs its explicit length of 30 bytes (15 characters of two bytes), since a
// plain literal would end at its first zero byte. In it, \0001 is the octal escape \000 followed
// by the digit 1.
INSTANTIATE_TEST_SUITE_P(Layouts, CsvLayoutTest,
                         testing::Values(
                             // Ringlore's own rows are entries: taken as they stand, blanks and
                             // all, even without a number; a wholly empty row is nothing.
                             LayoutCase{"Ringlore's own",
                                        "Name,Number,Notes\r\n\" Smith,  J \",,\" x\"\r\n,,\r\nA,1\r\n",
                                        {RecordText(" Smith,  J", "", " x"), RecordText("A", "1")}},
                             LayoutCase{"any CSV with a name and a phone column",
                                        "Full Name,Telephone,Fax,Phonetic Name\nBo, 1 ,2,x\n",
                                        {RecordText("Bo", "1"), RecordText("Bo", "2", "fax")}},
                             LayoutCase{"first and last name without a full name",
                                        "Last Name,First Name,Work Phone\nDoe,Jo,5\n,Al,6\n",
                                        {RecordText("Doe, Jo", "5", "work"), RecordText("Al", "6", "work")}},
                             LayoutCase{"semicolons from a spreadsheet",
                                        "Name;Mobile\r\nEva;0170\r\n",
                                        {RecordText("Eva", "0170", "mobile")}},
                             LayoutCase{"UTF-8 with a byte-order mark",
                                        "\xEF\xBB\xBFName,Phone\nJos\xC3\xA9,1\n",
                                        {RecordText("Jos\x82", "1")}},
                             LayoutCase{"Windows-1252 when the bytes are not UTF-8",
                                        "Name,Phone\nJos\xE9 \x93Pep\x94\x94,1\n",
                                        {RecordText("Jos\x82 'Pep''", "1")}},
                             LayoutCase{"UTF-16 without a byte-order mark",
                                        std::string("N\0a\0m\0e\0,\0P\0h\0o\0n\0e\0\n\0\xE9\0,\0001\0\n\0", 30),
                                        {RecordText("\x82", "1")}},
                             LayoutCase{"a header with no rows", "Name,Phone\n", {}},
                             LayoutCase{"rows shorter than the header", "Name,Notes,Phone\nA\nB,n\n", {}, 2}),
                         [](const testing::TestParamInfo<LayoutCase>& info) {
                           // Test names may hold only letters, digits and underscores, and must be
                           // unique, so the index is used and not the description.
                           return "case" + std::to_string(info.index);
                         });

TEST(CsvReader, FaultsNameTheLine) {
  struct Case {
    std::string file;
    std::string error;
  };
  const std::string expected =
      " (Ringlore reads a CSV whose first line names a name column and a phone column, such as Name,Phone or First "
      "Name,Last Name,Mobile Phone)";
  const Case cases[] = {
      {"Email,Phone\na@b,1\n", "line 1: no name column in the header" + expected},
      {"Name,Email\nA,a@b\n", "line 1: no phone column in the header" + expected},
      // A file without a header: its first row is read as one.
      {"Jane Doe,555 0100\nJohn Roe,555 0101\n", "line 1: no name column in the header" + expected},
      {"\n\nName,Phone\nA,\"1\n", "line 4: quoted field without its closing quote"},
  };
  for (const Case& c : cases) EXPECT_EQ(RecordsOfFile(c.file).error, c.error) << c.file;
}

TEST(CsvReader, AnEmptyFileHoldsNoContacts) {
  // Neither blanks and line ends nor a lone byte-order mark, UTF-8 or UTF-16, is taken for a
  // header, so the fault of a missing name column does not arise.
  for (std::string file : {"", " \r\n\r\n", "\xEF\xBB\xBF", "\xFF\xFE"}) {
    Records got = RecordsOfFile(file);
    EXPECT_EQ(got.error, "") << file;
    EXPECT_TRUE(got.records.empty()) << file;
  }
}

}  // namespace
}  // namespace contacts_test
