// The caller-ID parser fed what modems send while they listen: formatted
// reports in their spellings, unformatted packets of both types (with a
// wrong checksum, a wrong length, parameters it does not know), RING and
// the other result codes around them, and every report cut into pieces at
// every byte.
#include "modem/caller_id_parser.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace modem {
// Found by the test library for its failure messages.
void PrintTo(const ModemMessage& m, std::ostream* os) {
  *os << "{" << static_cast<int>(m.what) << " '" << m.line << "' " << m.report.date << "/" << m.report.time << "/"
      << m.report.number << "/" << static_cast<int>(m.report.absence) << "/" << m.report.name << "}";
}
}  // namespace modem

namespace {

using modem::CallerIdReport;
using modem::ModemMessage;
using modem::ModemSays;
using modem::NumberAbsence;
using Messages = std::vector<ModemMessage>;
using namespace std::string_literals;

// Drains the parser until Next has nothing more to give. A second call on the same parser
// therefore returns only what has come since, which the step-by-step tests at the end depend on.
Messages Take(modem::CallerIdParser& parser) {
  Messages out;
  ModemMessage m;
  while (parser.Next(m)) out.push_back(m);
  return out;
}

// Fed in pieces of the given size (0: whole), then a quiet moment.
Messages Parse(const std::string& bytes, size_t piece = 0) {
  modem::CallerIdParser parser;
  // One more than the size makes the loop run once with all the bytes; a step of 0 would never
  // advance.
  if (piece == 0) piece = bytes.size() + 1;
  for (size_t at = 0; at < bytes.size(); at += piece) parser.Add(std::string_view(bytes).substr(at, piece));
  // A report or line that is still open is given out only now; without this, cases that end in a
  // formatted field would lose their last message.
  parser.Timeout();
  EXPECT_FALSE(parser.Pending());
  return Take(parser);
}

ModemMessage Ring() { return {ModemSays::kRing, {}, ""}; }
ModemMessage Ok() { return {ModemSays::kOk, {}, ""}; }
ModemMessage Error() { return {ModemSays::kError, {}, ""}; }
ModemMessage Other(const std::string& line) { return {ModemSays::kOther, {}, line}; }
ModemMessage Report(const std::string& date, const std::string& time, const std::string& number,
                    const std::string& name, NumberAbsence absence = NumberAbsence::kNone) {
  // The braces fill the report in the order of its fields, where the absence stands before the
  // name, unlike in this function's parameters.
  return {ModemSays::kReport, {date, time, number, absence, name}, ""};
}

// The hex line of a packet: type, length, body, checksum.
std::string Packet(uint8_t type, const std::string& body, int checksumError = 0) {
  // The length byte counts the body alone, neither itself nor the type nor the checksum, so a body
  // may have at most 255 bytes.
  std::string bytes{static_cast<char>(type), static_cast<char>(body.size())};
  bytes += body;
  unsigned sum = 0;
  for (char c : bytes) sum += static_cast<uint8_t>(c);
  // The checksum brings the sum of all the bytes to a multiple of 256. For the body "01020304O" of
  // type 0x04 the sum is 486, 486 % 256 is 230, and 256 - 230 gives 26, hex 1A. The outer modulo
  // turns 256 into 0 when the sum is already a multiple. A checksumError of 1 makes the total miss
  // by one.
  bytes += static_cast<char>((256 - sum % 256 + checksumError) % 256);
  static const char kHex[] = "0123456789ABCDEF";
  std::string hex;
  for (char c : bytes) {
    // The cast comes before the shift because char may be signed: a byte such as 0x80 would
    // otherwise give a negative index.
    hex += kHex[static_cast<uint8_t>(c) >> 4];
    hex += kHex[static_cast<uint8_t>(c) & 15];
  }
  return hex;
}
// A parameter has the shape of a packet without the checksum: type, length of the value, value.
// Several of them joined make the body of a 0x80 packet.
std::string Param(uint8_t type, const std::string& value) {
  return std::string{static_cast<char>(type), static_cast<char>(value.size())} + value;
}

struct Case {
  const char* what;
  std::string bytes;
  Messages messages;
};

// Without this the test library would print a failing case's parameter in its own generic form
// instead of by its description.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

// Both tests below run for every case of each table instantiated on this class, so a new case is
// tried whole and in pieces without further code.
class CallerIdParserTable : public ::testing::TestWithParam<Case> {};

TEST_P(CallerIdParserTable, Whole) { EXPECT_EQ(Parse(GetParam().bytes), GetParam().messages); }

// However the bytes are cut into reads, the same messages come out.
TEST_P(CallerIdParserTable, SplitAnywhere) {
  const std::string& bytes = GetParam().bytes;
  for (size_t piece = 1; piece <= 7; ++piece) EXPECT_EQ(Parse(bytes, piece), GetParam().messages) << piece;
  // Small pieces cut a line many times; this loop cuts it once, at each position, also between CR
  // and LF and inside a hex pair. Timeout comes only after the second part, since a quiet moment
  // in between would rightly end the line there.
  for (size_t cut = 1; cut < bytes.size(); ++cut) {
    modem::CallerIdParser parser;
    parser.Add(bytes.substr(0, cut));
    parser.Add(bytes.substr(cut));
    parser.Timeout();
    EXPECT_EQ(Take(parser), GetParam().messages) << "cut at " << cut;
  }
}

// In the case with unprintable bytes the literal is split after \x00, because the escape would
// take the following 5 as one more hex digit, and the s suffix keeps the zero byte from ending the
// string. P or O in place of a number leaves the number empty and sets the absence instead.
const Case kFormatted[] = {
    {"a whole report between rings",
     "RING\r\n\r\nDATE = 0321\r\nTIME = 1405\r\nNMBR = 5313546468\r\nNAME = SMITH JOHN\r\n\r\nRING\r\n",
     {Ring(), Report("0321", "1405", "5313546468", "SMITH JOHN"), Ring()}},
    {"no blanks around the equals sign, the name first",
     "NAME=ACME CORP\r\nDATE=1224\r\nTIME=0915\r\nNMBR=+44 20 7946 0958\r\n",
     {Report("1224", "0915", "+44 20 7946 0958", "ACME CORP")}},
    {"the modem's old chip sets: a tab, trailing blanks, LF alone",
     "DATE\t=\t0101  \nTIME =0000\nNMBR= 555-0123  \n",
     {Report("0101", "0000", "555-0123", "")}},
    {"a withheld number",
     "DATE = 0321\r\nTIME = 1405\r\nNMBR = P\r\nNAME = P\r\n",
     {Report("0321", "1405", "", "", NumberAbsence::kPrivate)}},
    {"a number not available",
     "DATE = 0321\r\nTIME = 1405\r\nNMBR = O\r\nNAME = O\r\n",
     {Report("0321", "1405", "", "", NumberAbsence::kUnavailable)}},
    {"a message field is part of the report", "MESG = 060342\r\nNMBR = 5551234\r\n", {Report("", "", "5551234", "")}},
    {"a message alone is no call", "MESG = 0B0142\r\nRING\r\n", {Ring()}},
    {"a field that came already starts the next report",
     "NMBR = 5551111\r\nNAME = FIRST\r\nNMBR = 5552222\r\n",
     {Report("", "", "5551111", "FIRST"), Report("", "", "5552222", "")}},
    {"other lines end a report and come as they are",
     "NMBR = 5551234\r\nCONNECT 1200\r\nNO CARRIER\r\n",
     {Report("", "", "5551234", ""), Other("CONNECT 1200"), Other("NO CARRIER")}},
    {"an unknown label is another line", "DDN_NMBR = 5551234\r\n", {Other("DDN_NMBR = 5551234")}},
    {"bytes that are not printable show as question marks",
     "NAME = ME\x01\x7f\xe9\r\nNMBR = 55\x00"
     "5\r\n"s,
     {Report("", "", "55?5", "ME???")}},
    {"values are cut", "NMBR = " + std::string(60, '9') + "\r\n", {Report("", "", std::string(40, '9'), "")}},
};
INSTANTIATE_TEST_SUITE_P(Formatted, CallerIdParserTable, ::testing::ValuesIn(kFormatted),
                         testing_support::CaseName<Case>);

// In the first case 04 is the type and hex 12 the length, 18 bytes: eight digits of date and time,
// then the ten of the number. The cut packet says 15 bytes of body but has only 13 after its
// length byte. The parameter that runs past the end says 7 bytes and has 4, inside a packet whose
// own length and checksum are right, so only the parameter can be refused. The longest packet is
// 258 bytes, 516 hex digits, which a line cut at 520 still exceeds.
const Case kUnformatted[] = {
    // Written out by hand, so that the test's own packet builder is not
    // the only witness of the format.
    {"single data message",
     "04123033323131343035353331333534363436384D\r\n",
     {Report("0321", "1405", "5313546468", "")}},
    {"multiple data message with a name",
     "802201083033323131343035020A35333133353436343638070A534D495448204A4F484EC7\r\n",
     {Report("0321", "1405", "5313546468", "SMITH JOHN")}},
    {"multiple data message, number and name withheld",
     "80100108313232343138333004015008015024\r\n",
     {Report("1224", "1830", "", "", NumberAbsence::kPrivate)}},
    {"single data message, number not available",
     "040930313032303330344F1A\r\n",
     {Report("0102", "0304", "", "", NumberAbsence::kUnavailable)}},
    {"lower-case hex digits between rings",
     "RING\r\n040930313032303330344f1a\r\nRING\r\n",
     {Ring(), Report("0102", "0304", "", "", NumberAbsence::kUnavailable), Ring()}},
    {"a wrong checksum is ignored", Packet(0x04, "032114055551234", 1) + "\r\nRING\r\n", {Ring()}},
    {"a length that does not fit is ignored", Packet(0x04, "032114055551234").substr(0, 30) + "\r\n", {}},
    {"a single data message too short for its date is ignored", Packet(0x04, "0321") + "\r\n", {}},
    {"a parameter running past the end is ignored", Packet(0x80, Param(0x02, "5551234").substr(0, 6)) + "\r\n", {}},
    {"unknown packet types are ignored", Packet(0x82, Param(0x0B, "\xff")) + "\r\n", {}},
    {"unknown parameters are skipped",
     Packet(0x80, Param(0x03, "5550000") + Param(0x02, "5551234") + Param(0x11, "x")) + "\r\n",
     {Report("", "", "5551234", "")}},
    {"the reason for a missing number does not hide one that came",
     Packet(0x80, Param(0x02, "5551234") + Param(0x04, "O")) + "\r\n",
     {Report("", "", "5551234", "")}},
    {"a packet after a formatted report ends it",
     "NMBR = 5551111\r\n" + Packet(0x04, "010203045552222") + "\r\n",
     {Report("", "", "5551111", ""), Report("0102", "0304", "5552222", "")}},
    {"a line too long for any packet is cut and is none",
     std::string(600, 'A') + "\r\nRING\r\n",
     {Other(std::string(520, 'A')), Ring()}},
};
INSTANTIATE_TEST_SUITE_P(Unformatted, CallerIdParserTable, ::testing::ValuesIn(kUnformatted),
                         testing_support::CaseName<Case>);

// What follows RING decides: a blank or a semicolon still makes it a ring, a further letter does
// not. The numeric codes end in CR alone, and the second CR after the echo makes an empty line,
// which gives no message.
const Case kResultCodes[] = {
    {"result codes in words", "OK\r\nERROR\r\nRING\r\nring\r\n", {Ok(), Error(), Ring(), Ring()}},
    {"numeric result codes", "0\r2\r4\r", {Ok(), Ring(), Error()}},
    {"a ring with extras", "RING 1\r\nRING A\r\nRING;0123\r\n", {Ring(), Ring(), Ring()}},
    {"RINGING is a dial's progress, not a call", "RINGING\r\n", {Other("RINGING")}},
    {"the modem's echo of the command", "AT+VCID=1\r\r\nOK\r\n", {Other("AT+VCID=1"), Ok()}},
    {"blank lines are nothing", "\r\n\r\n  \r\n", {}},
};
INSTANTIATE_TEST_SUITE_P(ResultCodes, CallerIdParserTable, ::testing::ValuesIn(kResultCodes),
                         testing_support::CaseName<Case>);

// A formatted report is complete only at its end: the next line, or the
// line falling quiet.
TEST(CallerIdParser, ReportWaitsForTheQuietLine) {
  modem::CallerIdParser parser;
  // The blank line after RING comes before any field and ends nothing. The three fields are held
  // back, since a name may still follow.
  parser.Add("RING\r\n\r\nDATE = 0321\r\nTIME = 1405\r\nNMBR = 5313546468\r\n");
  EXPECT_EQ(Take(parser), (Messages{Ring()}));
  EXPECT_TRUE(parser.Pending());
  parser.Add("NAME = SMITH JOHN\r\n");
  EXPECT_EQ(Take(parser), Messages{});
  parser.Timeout();
  EXPECT_EQ(Take(parser), (Messages{Report("0321", "1405", "5313546468", "SMITH JOHN")}));
  EXPECT_FALSE(parser.Pending());
  // An unformatted packet needs no quiet moment: its line is all of it.
  parser.Add("040930313032303330344F1A\r\n");
  // Pending is about unfinished input, not about messages waiting to be taken: it is already false
  // here, before Take fetches the report.
  EXPECT_FALSE(parser.Pending());
  EXPECT_EQ(Take(parser).size(), 1u);
}

// A line whose end never comes counts as ended once the line is quiet.
TEST(CallerIdParser, QuietLineEndsAnUnfinishedLine) {
  modem::CallerIdParser parser;
  parser.Add("NMBR = 5551234\r\nNAME = ANN");
  EXPECT_TRUE(parser.Pending());
  // Timeout has two things to finish here, in this order: the line without its CR, so that ANN
  // becomes the name, and then the report that the name belongs to.
  parser.Timeout();
  EXPECT_EQ(Take(parser), (Messages{Report("", "", "5551234", "ANN")}));
}

}  // namespace
