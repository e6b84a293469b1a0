// The exports of real programs, written in each one's shape (an old
// phone's vCard 2.1, a phone's 3.0 with item groups and a photo, a full
// 4.0 card, Google's two CSV layouts, Outlook's CSV in Windows-1252; an
// iPhone, macOS Contacts, Android, Outlook 2003 and 2007, Lotus Notes,
// Evolution, the RFC examples, abook, khard, Gmail, Thunderbird, German,
// French and Spanish headers, and odd files), and the exact records each
// gives. Code page 437 bytes: \x81 u-umlaut, \x84
// a-umlaut, \x94 o-umlaut, \xE1 sharp s, \x8F A-ring, \xA0 a-acute, \xA1
// i-acute, \xA4 n-tilde, \x89 e-umlaut, \x82 e-acute, \x8A e-grave.
#include <gtest/gtest.h>

#include "tests/contacts/contact_records.h"
#include "tests/support/case_name.h"

namespace contacts_test {
namespace {

struct CorpusCase {
  const char* file;
  std::vector<std::string> records;
  int without_number = 0;
  int cut = 0;
  int transliterated = 0;  // contacts whose name was written in Latin letters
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
  EXPECT_EQ(got.transliterated, c.transliterated);
}

const std::string kStrasse =
    "Stra\xE1"
    "e 5 2. Stock, bei der B\x84"
    "cke";
const std::string kBrien = "O'Brien, Siobh\xA0n";
const std::string kLefevre = "Lef\x8Avre, Ren\x82";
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
                   2},
        // An Apple label wins over the types; every type in a fixed order
        // (cell iphone, home fax); an extension spelt " ext. ".
        CorpusCase{"iphone.vcf",
                   {RecordText("Appleseed, Johnny", "+1 (408) 555-0100", "mobile"),
                    RecordText("Appleseed, Johnny", "+1 (408) 555-0101", "cell iphone"),
                    RecordText("Appleseed, Johnny", "+1 (408) 555-0102", "home fax"),
                    RecordText("Appleseed, Johnny", "+1 (408) 555-0103 x22", "work"),
                    RecordText("Appleseed, Johnny", "+1 (408) 555-0104", "boat")}},
        // A Cyrillic name and note in Latin letters; Apple's HomeFAX.
        CorpusCase{"macos_contacts.vcf",
                   {RecordText("Petrova, Ol'ga", "+7 912 345-67-89", "cell; Kollega po rabote"),
                    RecordText("Petrova, Ol'ga", "+7 495 123-45-67", "home fax; Kollega po rabote"),
                    RecordText("Petrova, Ol'ga", "+7 495 000-00-00", "main; Kollega po rabote")},
                   0,
                   0,
                   1},
        // One number as the work phone and the work fax is one entry with
        // both kinds; one number twice with one kind is one entry; a vendor's
        // type keeps its name; Greek in Latin letters.
        CorpusCase{"android.vcf",
                   {RecordText("M\x81ller, J\x81rgen", "+49 170 1234567", "cell"),
                    RecordText("M\x81ller, J\x81rgen", "+49 30 555 0101", "work, work fax"),
                    RecordText("M\x81ller, J\x81rgen", "+49 30 555 0199", "pager"),
                    RecordText("Anton\xA1ou, N\xA1kos", "+30 69 1234 5678", "cell"),
                    RecordText("Anton\xA1ou, N\xA1kos", "+30 21 0000 0000", "hotel")},
                   0,
                   0,
                   1},
        CorpusCase{
            "outlook2003.vcf",
            {RecordText("Smith, John", "(425) 555-0100 x102", "work"),
             RecordText("Smith, John", "(425) 555-0101", "home"), RecordText("Smith, John", "(425) 555-0102", "cell"),
             RecordText("Smith, John", "(425) 555-0103", "work fax")}},
        // A mail's header before the card; VOICE,MSG,WORK is a work number.
        CorpusCase{"lotus_notes.vcf",
                   {RecordText("Lee, Kim", "+1-617-555-0140 x7", "work"),
                    RecordText("Lee, Kim", "+1-617-555-0141", "work fax")}},
        CorpusCase{
            "evolution.vcf",
            {RecordText("Lima, Ana", "+55 11 5555-0100", "work"), RecordText("Lima, Ana", "+55 11 95555-0101", "cell"),
             RecordText("Lima, Ana", "+55 11 5555-0102", "callback"),
             RecordText("Lima, Ana", "+55 11 5555-0103", "home fax")}},
        // The agent's card, escaped in 3.0 or nested in 2.1, is no contact
        // of its own, and the card around it is read whole.
        CorpusCase{"rfc2426.vcf",
                   {RecordText("Frank Dawson", "+1-919-555-0115", "work"),
                    RecordText("Frank Dawson", "+1-919-555-0164", "work fax")}},
        CorpusCase{"vcard21_agent.vcf",
                   {RecordText("Friday, Fred", "+1-213-555-1234", "work; Agent above"),
                    RecordText("Friday, Fred", "+1-213-555-5678", "work fax; Agent above")}},
        CorpusCase{"rfc6350.vcf",
                   {RecordText("Perreault, Simon", "+1-555-555-5555 x5555", "home"),
                    RecordText("Perreault, Simon", "+33-01-23-45-67", "home"),
                    RecordText("Perreault, Simon", "+1-418-262-6501", "cell text"),
                    RecordText("Perreault, Simon", "+1-418-656-9254 x102", "work")}},
        CorpusCase{"abook.vcf",
                   {RecordText("Lovelace, Ada", "020 7946 0001", "home; Analytical engine"),
                    RecordText("Lovelace, Ada", "020 7946 0002", "work; Analytical engine"),
                    RecordText("Lovelace, Ada", "07700 900001", "cell; Analytical engine"),
                    RecordText("Lovelace, Ada", "020 7946 0003", "fax; Analytical engine")}},
        CorpusCase{"khard.vcf",
                   {RecordText("Nakamura, Yuki", "+81 90-1234-5678", "cell"),
                    RecordText("Nakamura, Yuki", "+81 3-1234-5678", "home"),
                    RecordText("Nakamura, Yuki", "+81 3-8765-4321", "dojo")}},
        CorpusCase{"grouped_begin.vcf", {RecordText("Grace Hopper", "+1 555 0100", "work")}},
        CorpusCase{"utf16_no_bom.vcf", {RecordText("Zo\x89 Adams", "020 7946 0000", "home")}},
        // Names in kanji are read by their phonetic columns.
        CorpusCase{"gmail.csv",
                   {RecordText("Yamada, Tarou", "090-1234-5678", "mobile"),
                    RecordText("Yamada, Tarou", "03-1234-5678", "work fax"),
                    RecordText("Satou, Hanako", "03-5555-0100 x12", "work")},
                   0,
                   0,
                   2},
        // Every phone column Outlook writes.
        CorpusCase{
            "outlook2007.csv",
            {RecordText(kLefevre, "01 40 00 00 01", "business fax"), RecordText(kLefevre, "01 40 00 00 02", "business"),
             RecordText(kLefevre, "01 40 00 00 03", "callback"), RecordText(kLefevre, "01 40 00 00 04", "car"),
             RecordText(kLefevre, "01 40 00 00 05", "company main"), RecordText(kLefevre, "01 40 00 00 06", "isdn"),
             RecordText(kLefevre, "06 00 00 00 07", "mobile"), RecordText(kLefevre, "01 40 00 00 08", "pager"),
             RecordText(kLefevre, "01 40 00 00 09", "radio"), RecordText(kLefevre, "01 40 00 00 10", "tty/tdd"),
             RecordText(kLefevre, "01 40 00 00 11", "telex"), RecordText(kLefevre, "01 40 00 00 12", "assistant's")}},
        CorpusCase{
            "thunderbird.csv",
            {RecordText("Berg, Linus", "08-555 010 00", "work"), RecordText("Berg, Linus", "08-555 010 01", "home"),
             RecordText("Berg, Linus", "08-555 010 02", "fax"), RecordText("Berg, Linus", "070-555 01 03", "mobile")}},
        // Excel's "sep=;" line; a type column labels its number.
        CorpusCase{"excel_sep.csv",
                   {RecordText("Eva Lind", "0170 555 0100", "mobile"), RecordText("Bo Ek", "0170 555 0101")}},
        CorpusCase{"german.csv",
                   {RecordText("Wei\xE1, J\x81rgen", "030 555 0100", "business; B\x81ro"),
                    RecordText("Wei\xE1, J\x81rgen", "0170 555 0101", "mobile; B\x81ro"),
                    RecordText("Wei\xE1, J\x81rgen", "030 555 0102", "business fax; B\x81ro")}},
        CorpusCase{"french.csv",
                   {RecordText("Durand, \x90lodie", "01 40 00 00 20", "business"),
                    RecordText("Durand, \x90lodie", "06 00 00 00 21", "mobile"),
                    RecordText("Durand, \x90lodie", "01 40 00 00 22", "home")}},
        CorpusCase{"spanish.csv",
                   {RecordText("Mart\xA1nez, I\xA4igo", "91 555 0100", "business"),
                    RecordText("Mart\xA1nez, I\xA4igo", "600 555 0101", "mobile"),
                    RecordText("Mart\xA1nez, I\xA4igo", "91 555 0102", "home")}}),
    [](const testing::TestParamInfo<CorpusCase>& info) { return testing_support::TestNameOf(info.param.file); });

}  // namespace
}  // namespace contacts_test
