// The vCard reader on the shapes real exporters write, one small card a
// case, and the faults it reports.
#include "contacts/vcard_reader.h"

#include <gtest/gtest.h>

#include "tests/contacts/contact_records.h"

namespace contacts_test {
namespace {

// Feeds small vCard files to RecordsOfFile and compares what comes back: the directory records,
// the error text and the count of contacts without a number. A table of cases drives one
// parameterised test for files that must read without a fault, most of them put together by Card()
// from a compact body. Two plain tests after it cover cards that never end and contacts that give
// no record.
struct CardCase {
  const char* what;
  std::string file;
  std::vector<std::string> records;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CardCase. A failure then shows the case's description instead of a dump of its bytes.
void PrintTo(const CardCase& c, std::ostream* os) { *os << c.what; }

// Latin-1 text as UTF-16LE with its byte-order mark.
std::string Utf16(const std::string& latin1) {
  std::string out = "\xFF\xFE";
  // Latin-1 codes equal the first 256 Unicode code points, so each character is its own low byte
  // followed by a zero high byte: \xE9 becomes E9 00.
  for (char c : latin1) {
    out += c;
    out += '\0';
  }
  return out;
}

class VcardCardTest : public testing::TestWithParam<CardCase> {};

TEST_P(VcardCardTest, GivesTheRecords) {
  Records got = RecordsOfFile(GetParam().file);
  // Checked beside the records, so a case cannot pass on the right records while the reader also
  // reports a fault.
  EXPECT_EQ(got.error, "");
  EXPECT_EQ(got.records, GetParam().records);
}

// Each | in the body ends a line, so a body cannot hold a literal one. A blank or tab right after
// it makes a folded continuation line. The BEGIN, VERSION and END lines are added here, which
// matters when counting lines for an expected error.
std::string Card(const std::string& version, const std::string& body, const std::string& eol = "\r\n") {
  std::string out = "BEGIN:VCARD" + eol + "VERSION:" + version + eol;
  size_t at = 0;
  while (at < body.size()) {
    size_t end = body.find('|', at);
    // The last line has no | after it. Left at npos, end + 1 would wrap to 0 and the loop would
    // start over for ever. With "FN:A|TEL:1", end is 4 and then 10, at becomes 11, and the loop
    // stops.
    if (end == std::string::npos) end = body.size();
    out += body.substr(at, end - at) + eol;
    at = end + 1;
  }
  return out + "END:VCARD" + eol;
}

// Tests are named by index, since the descriptions hold blanks and punctuation that test names may
// not, so a case inserted midway renumbers those after it. Expected text is in code page 437: the
// soft break in Bj=C3=|=B6rn splits the two bytes of one letter, which must be joined before
// decoding to give \x94. In the group case both labels come after both numbers, so a label has to
// be matched by its group and not by its position.
INSTANTIATE_TEST_SUITE_P(
    Shapes, VcardCardTest,
    testing::Values(
        CardCase{"folded lines, LF ends",
                 Card("3.0", "FN:Ada|  Lovelace|TEL:555|\t0100", "\n"),
                 {RecordText("Ada Lovelace", "5550100")}},
        CardCase{"lone CR line ends", Card("3.0", "FN:Ada|TEL:1", "\r"), {RecordText("Ada", "1")}},
        CardCase{"family and given make the name",
                 Card("4.0", "N:Lovelace;Ada;;;|FN:Countess|TEL:1"),
                 {RecordText("Lovelace, Ada", "1")}},
        CardCase{"only one part of N and no FN", Card("2.1", "N:;Cher;;;|TEL:1"), {RecordText("Cher", "1")}},
        CardCase{"organisation when there is no name",
                 Card("3.0", "ORG:Acme\\, Inc.;Unit|TEL:1"),
                 {RecordText("Acme, Inc.", "1")}},
        CardCase{"3.0 escapes",
                 Card("3.0", "FN:a\\\\b\\;c|TEL:1|NOTE:x\\ny\\,z\\q"),
                 {RecordText("a\\b;c", "1", "x y,z\\q")}},
        CardCase{"2.1 escapes only the semicolon",
                 Card("2.1", "FN:a\\,b\\;c\\\\|TEL:1"),
                 {RecordText("a\\,b;c\\\\", "1")}},
        CardCase{"bare 2.1 types; pref and voice give no label",
                 Card("2.1", "FN:A|TEL;PREF;VOICE;FAX:1|TEL;PREF:2"),
                 {RecordText("A", "1", "fax"), RecordText("A", "2")}},
        CardCase{"TYPE lists, quoted or repeated",
                 Card("4.0", "FN:A|TEL;TYPE=\"voice,home\":1|TEL;TYPE=x-foo;TYPE=WORK:2"),
                 {RecordText("A", "1", "home"), RecordText("A", "2", "work foo")}},
        CardCase{"tel: dropped from a URI, kept in text",
                 Card("4.0", "FN:A|TEL;VALUE=uri:tel:+1-555|TEL;VALUE=text:tel:9"),
                 {RecordText("A", "+1-555"), RecordText("A", "tel:9")}},
        CardCase{
            "a group's label only for its own number",
            Card("3.0",
                 "FN:A|item1.TEL:1|item2.TEL:2|item1.X-ABLabel:Dad's Office|item2.X-ABLabel:_$!<HomeFAX>!$_|TEL:3"),
            {RecordText("A", "1", "dad's office"), RecordText("A", "2", "home fax"), RecordText("A", "3")}},
        CardCase{"quoted-printable soft breaks in a name",
                 Card("2.1", "FN;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:Bj=C3=|=B6rn =|Borg|TEL:1"),
                 {RecordText("Bj\x94rn Borg", "1")}},
        CardCase{"a soft break right before END:VCARD does not swallow it",
                 Card("2.1", "FN:A|TEL:1|NOTE;QUOTED-PRINTABLE:x=") + Card("2.1", "FN:B|TEL:2"),
                 {RecordText("A", "1", "x"), RecordText("B", "2")}},
        CardCase{"a declared charset the readers do not know themselves",
                 Card("2.1",
                      "FN;CHARSET=ISO-8859-2:\xA3\xF3"
                      "d\xBA|TEL:1"),
                 {RecordText("L\xA2"
                             "ds",
                             "1")}},
        CardCase{"UTF-16 with its byte-order mark",
                 Utf16("BEGIN:VCARD\nFN:\xE9\nTEL:1\nEND:VCARD\n"),
                 {RecordText("\x82", "1")}},
        CardCase{"case-blind names, stray lines between cards, unfolded photo lines",
                 Card("3.0", "FN:Z|TEL:0") +
                     "junk\r\nbegin:vcard\r\nfn:A\r\nPHOTO;ENCODING=BASE64:AAAA\r\nBBBB\r\n\r\ntel:1\r\nend:vcard\r\n",
                 {RecordText("Z", "0"), RecordText("A", "1")}},
        CardCase{"an empty TEL of Ringlore's own is an entry without a number",
                 Card("4.0", "PRODID:-//Ringlore//NONSGML Ringlore//EN|FN:A|TEL;VALUE=text:|NOTE:n"),
                 {RecordText("A", "", "n")}},
        CardCase{"another program's empty TEL is no number",
                 Card("3.0", "FN:A|TEL;TYPE=cell:|TEL;TYPE=work: |TEL:9"),
                 {RecordText("A", "9")}}),
    [](const testing::TestParamInfo<CardCase>& info) { return "case" + std::to_string(info.index); });

// Lines count from 1, and the fault names the outermost card left open, even when a nested or
// later BEGIN follows it.
TEST(VcardReader, ACardWithoutEndIsAFaultAtItsBeginLine) {
  struct Case {
    std::string file;
    std::string error;
  };
  const Case cases[] = {
      {Card("3.0", "FN:A|TEL:1") + "BEGIN:VCARD\r\nFN:B\r\nTEL:2\r\n", "line 6: card without END:VCARD"},
      {"BEGIN:VCARD\nFN:A\nBEGIN:VCARD\nFN:B\nEND:VCARD\n", "line 1: card without END:VCARD"},
      // The QP soft break of the last line must not hide the missing end.
      {"\n\nBEGIN:VCARD\nNOTE;QUOTED-PRINTABLE:x=\n", "line 3: card without END:VCARD"},
      // An agent's nested card ends, the card around it does not; or the
      // nested card itself never ends.
      {"BEGIN:VCARD\nFN:A\nAGENT:\nBEGIN:VCARD\nFN:B\nEND:VCARD\nTEL:1\n", "line 1: card without END:VCARD"},
      {"BEGIN:VCARD\nFN:A\nAGENT:\nBEGIN:VCARD\nFN:B\nTEL:1\nEND:VCARD\n", "line 1: card without END:VCARD"},
      {"x\nitem1.BEGIN:VCARD\nFN:A\n", "line 2: card without END:VCARD"},
  };
  for (const Case& c : cases) EXPECT_EQ(RecordsOfFile(c.file).error, c.error) << c.file;
}

TEST(VcardReader, CountsContactsWithoutANumberAndKeepsCardOrder) {
  // A has only an e-mail address and C only a name, so both add to the count and B alone gives a
  // record.
  Records got = RecordsOfFile(Card("3.0", "FN:A|EMAIL:a@x") + Card("3.0", "FN:B|TEL:2") + Card("3.0", "FN:C"));
  EXPECT_EQ(got.records, std::vector<std::string>{RecordText("B", "2")});
  EXPECT_EQ(got.without_number, 2);
}

}  // namespace
}  // namespace contacts_test
