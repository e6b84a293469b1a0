// The exports of real programs, written in each one's shape (an old
// phone's vCard 2.1, a phone's 3.0 with item groups and a photo, a full
// 4.0 card, Google's two CSV layouts, Outlook's CSV in Windows-1252), and
// the exact records each gives. Code page 437 bytes: \x81 u-umlaut, \x84
// a-umlaut, \x94 o-umlaut, \xE1 sharp s, \x8F A-ring, \xA0 a-acute, \xA1
// i-acute, \xA4 n-tilde, \x89 e-umlaut, \x82 e-acute, \x8A e-grave.
#include <gtest/gtest.h>

#include "tests/contacts/contact_records.h"

namespace contacts_test {
namespace {

struct CorpusCase {
  const char* file;
  std::vector<std::string> records;
  int without_number;
  int cut;
};

void PrintTo(const CorpusCase& c, std::ostream* os) { *os << c.file; }

class CorpusTest : public testing::TestWithParam<CorpusCase> {};

TEST_P(CorpusTest, GivesTheExactRecords) {
  const CorpusCase& c = GetParam();
  std::string bytes = CorpusFile(c.file);
  ASSERT_FALSE(bytes.empty()) << c.file;
  Records got = RecordsOfFile(bytes);
  EXPECT_EQ(got.error, "");
  EXPECT_EQ(got.records, c.records);
  EXPECT_EQ(got.without_number, c.without_number);
  EXPECT_EQ(got.cut, c.cut);
}

const std::string kStrasse =
    "Stra\xE1"
    "e 5 2. Stock, bei der B\x84"
    "cke";
const std::string kBrien = "O'Brien, Siobh\xA0n";
const std::string kQuinones =
    "Qui\xA4ones, Ana Mar\xA1"
    "a";

INSTANTIATE_TEST_SUITE_P(
    Exports, CorpusTest,
    testing::Values(
        // Quoted-printable UTF-8 and Latin-1 names, a soft line break inside
        // a note with an encoded CR LF, bare types, a base64 photo, a type
        // of a vendor's own, a card with only an e-mail address.
        CorpusCase{"old_phone_21.vcf",
                   {RecordText("M\x81ller, J\x81rgen", "+49 170 1234567", "cell; " + kStrasse),
                    RecordText("M\x81ller, J\x81rgen", "030-555 0101", "work; " + kStrasse),
                    RecordText("\x8Fstr\x94m, Bj\x94rn", "08-123 45", "home"), RecordText("Taxi", "0800 222 333", "")},
                   1,
                   2},
        // X-ABLabel of the item group, Apple's wrapping taken off; a photo of
        // 40 kB folded over 700 lines; escaped semicolon in ORG as the name of
        // a card with an empty FN; the double quote becomes '.
        CorpusCase{"phone_30.vcf",
                   {RecordText(kBrien, "+353 1 555 0199", "other; Met at the 'Dublin' fair Call a"),
                    RecordText(kBrien, "+353 87 555 0123", "boat; Met at the 'Dublin' fair Call af"),
                    RecordText(kBrien, "+353 86 555 0188", "cell; Met at the 'Dublin' fair Call af"),
                    RecordText("Acme Plumbing; Heatin", "(555) 010-7788", "work")},
                   0,
                   4},
        // tel: URIs with an extension, quoted TYPE lists, a vendor's x- type.
        CorpusCase{"full_40.vcf",
                   {RecordText(kQuinones, "+1-555-555-0101", "cell; Prefers text messages, not calls"),
                    RecordText(kQuinones, "+1-555-555-0102 x33", "work; Prefers text messages, not calls"),
                    RecordText(kQuinones, "+881-555-0103", "satellite; Prefers text messages, not")},
                   0,
                   3},
        // Two numbers in one value joined by " ::: ", "* Home" and doubled
        // quotes, an organisation as the name, a contact without a number.
        CorpusCase{
            "google.csv",
            {RecordText("Hopper, Grace", "+1 555-0100", "mobile; Compiler pioneer, 'Amazing Gra"),
             RecordText("Hopper, Grace", "+1 555-0101", "mobile; Compiler pioneer, 'Amazing Gra"),
             RecordText("Hopper, Grace", "+1 555-0199", "work; Compiler pioneer, 'Amazing Grace"),
             RecordText("Adams, Zo\x89", "020 7946 0000", "home"), RecordText("Corner Shop", "01632 960123", "main")},
            1,
            3},
        CorpusCase{"google_old.csv",
                   {RecordText("Turing, Alan", "07700 900123", "mobile; Bletchley"),
                    RecordText("Turing, Alan", "07700 900124", "mobile; Bletchley"),
                    RecordText("Turing, Alan", "01908 640404", "home; Bletchley"),
                    RecordText("Madonna", "+1 555 0142", "work")},
                   0,
                   0},
        // Windows-1252 bytes; a note over two lines; the euro sign and the
        // en dash, which code page 437 lacks; an ID number column that is no
        // phone.
        CorpusCase{"outlook.csv",
                   {RecordText("Lef\x8Avre, Ren\x82", "+33 1 42 14 20 00", "business; Bureau 3 E invoices - quarte"),
                    RecordText("Lef\x8Avre, Ren\x82", "+33 6 12 34 56 78", "mobile; Bureau 3 E invoices - quarterl"),
                    RecordText("Sam", "555 0111", "home"), RecordText("Sam", "555 0112", "home")},
                   0,
                   2}),
    [](const testing::TestParamInfo<CorpusCase>& info) {
      std::string name = info.param.file;
      for (auto& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

}  // namespace
}  // namespace contacts_test
