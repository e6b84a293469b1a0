// The dialer's rules on their own: elapsed times, the call log's bytes,
// what is dialled and shown for each dial mode, the keypad's number and
// the modem line.
#include <gtest/gtest.h>

#include <string>

#include "modem/call_log.h"
#include "modem/dial_plan.h"
#include "modem/dialer.h"
#include "modem/elapsedt.h"
#include "modem/keypad_number.h"
#include "tests/support/directory_records.h"

namespace {

using modem::DialPlan;

// A "now" earlier than the start is taken to be on the next day: from 23:59:50 to 00:00:20 is 10
// seconds before midnight and 20 after it, 00:00:30. The function sees no dates, so whole days are
// lost, and equal times give zero rather than 24 hours.
TEST(ElapsedTime, DifferenceOfTwoTimesOfDayAcrossMidnightOnce) {
  struct Case {
    const char *start, *now, *elapsed;
  };
  for (const Case& c : {Case{"10:00:00", "10:00:00", "00:00:00"}, Case{"10:00:00", "11:02:05", "01:02:05"},
                        Case{"23:59:50", "00:00:20", "00:00:30"}, Case{"00:00:01", "23:59:59", "23:59:58"},
                        Case{"12:00:00", "11:59:59", "23:59:59"}}) {
    EXPECT_EQ(modem::ELAPSEDT(c.start, c.now), c.elapsed) << c.start << " to " << c.now;
  }
}

TEST(CallLogBytes, HeaderWordsStandOverTheirColumns) {
  std::string header = modem::CallLogHeader();
  std::string first = header.substr(0, header.find("\r\n"));
  struct Word {
    const char* text;
    // Columns count from 1 and find counts from 0, hence the w.col - 1 below.
    size_t col;
  };
  for (const Word& w : {Word{"NAME", 9}, Word{"NUMBER", 30}, Word{"DATE", 49}, Word{"TIME", 62}, Word{"ELAPSED", 72}})
    EXPECT_EQ(first.find(w.text), w.col - 1) << w.text;
  // After the title line there is only the rule of 79 dashes and its line end. 79 is also the
  // width of a finished call line without its CR and LF, so a change to one needs the other.
  EXPECT_EQ(header.substr(first.size()), "\r\n" + std::string(79, '-') + "\r\n");
}

TEST(CallLogBytes, LineOfAnEntryAndOfAKeypadCall) {
  std::string name = "Ann Able             ";  // 21 as stored
  // A log line is made in two halves, the start with name, number, date and time, and the end with
  // the elapsed time and CR LF. The start pads its fields itself, so the halves join without
  // anything between them.
  std::string line =
      modem::CallLogLineStart(false, name, "555-0101", "12-22-2026", "10:00:05") + modem::CallLogLineEnd("00:01:30");
  EXPECT_EQ(line, "Ann Able                #555-0101            12-22-2026    10:00:05    00:01:30\r\n");
  EXPECT_EQ(line.size(), 81u);

  // With true the name passed in is ignored for "Manual Dial". The number is cut to 17 characters
  // so that the date keeps its column: 21 digits go in and 17 come out. The 71 characters plus the
  // end's 8 and its CR LF make the 81 above.
  std::string keypad = modem::CallLogLineStart(true, name, "123456789012345678901", "01-02-2027", "00:00:01");
  EXPECT_EQ(keypad, "Manual Dial             #12345678901234567   01-02-2027    00:00:01    ");
  EXPECT_EQ(keypad.size(), 71u);
}

TEST(CallLogBytes, WhatGoesBeforeANewLine) {
  struct Case {
    bool exists;
    const char* contents;
    std::string lead;
  };
  // Only a file that does not exist gets the header; an empty one gets nothing. Otherwise the last
  // characters decide: a line left open, such as a start whose end was not written, is closed with
  // CR LF, and one that stops after its CR gets just the LF.
  for (const Case& c : {Case{false, "", modem::CallLogHeader()}, Case{true, "", ""}, Case{true, "a call\r\n", ""},
                        Case{true, "pending    ", "\r\n"}, Case{true, "half ended\r", "\n"}}) {
    EXPECT_EQ(modem::CallLogLead(c.exists, c.contents), c.lead) << c.contents;
  }
}

// A record whose spare 90th character is a blank.
std::string Entry(const std::string& name, const std::string& number) {
  return testing_support::RecordText(name, number) + " ";
}

TEST(DialPlanRules, CommandAndDisplayForEachModeAndSetting) {
  const std::string pad22(22, ' ');
  struct Case {
    const char* what;
    // An index into modes below: 0 is the entry, 1 the typed number, 2 the typed number with the
    // prefix.
    int mode;
    std::string number_field;  // the entry's 30 characters
    std::string typed, prefix;
    int method;
    // command is what the modem is sent, and at_line and next_line are the two pieces the dial
    // window shows. log_number leaves out the prefix in each case, but without a prefix it keeps
    // the field's leading blanks, which at_line drops.
    std::string command, at_line, next_line, log_number;
  };
  // The blanks follow from the 30-character field. "X1-800-555-0199" is 15 characters and 15
  // blanks; taking off the X leaves 14 and 15. With a prefix at most 17 leading blanks are
  // dropped, so 18 blanks before "12" leave one in front of it and 10 after.
  const Case cases[] = {
      {"tone, no prefix: the whole field", 0, "555-0101" + pad22, "", "", 1, "ATDT555-0101" + pad22, "555-0101" + pad22,
       "", "555-0101" + pad22},
      {"pulse, no prefix", 0, "  555-0101", "", "", 2, "ATDP  555-0101" + std::string(20, ' '),
       "555-0101" + std::string(20, ' '), "", "  555-0101" + std::string(20, ' ')},
      {"the prefix decides tone or pulse; leading blanks dropped", 0, "  555-0101", "", "ATDT9,", 2,
       "ATDT9,555-0101" + std::string(20, ' '), "ATDT9,", "555-0101" + std::string(20, ' '),
       "555-0101" + std::string(20, ' ')},
      {"X dials without the prefix and without the X", 0, "X1-800-555-0199", "", "ATDT9,", 1,
       "ATDT1-800-555-0199" + std::string(15, ' '), "1-800-555-0199" + std::string(15, ' '), "",
       "1-800-555-0199" + std::string(15, ' ')},
      {"lower-case x, pulse", 0, "x555", "", "", 2, "ATDP555" + std::string(26, ' '), "555" + std::string(26, ' '), "",
       "555" + std::string(26, ' ')},
      {"blanks past the first 17 are not skipped", 0, std::string(17, ' ') + " 12", "", "ATDP", 1,
       "ATDP 12" + std::string(10, ' '), "ATDP", " 12" + std::string(10, ' '), " 12" + std::string(10, ' ')},
      {"keypad Enter never gets the prefix", 1, "X9", "5552255", "ATDT9,", 2, "ATDP5552255", "5552255", "", "5552255"},
      {"keypad Tab gets the prefix", 2, "X9", "5552255", "ATDT9,", 1, "ATDT9,5552255", "ATDT9,", "5552255", "5552255"},
      {"keypad Tab without a prefix", 2, "X9", "*67,555", "", 1, "ATDT*67,555", "*67,555", "", "*67,555"},
  };
  for (const Case& c : cases) {
    // The number begins after the 21 characters of the name. For the keypad modes the entry's
    // field is not passed on at all.
    const std::string number = c.mode == 0 ? Entry("Name", c.number_field).substr(21, 30) : c.typed;
    const modem::DialMode modes[] = {modem::DialMode::kEntry, modem::DialMode::kTyped,
                                     modem::DialMode::kTypedWithPrefix};
    DialPlan plan = modem::PlanDial(modes[c.mode], number, c.prefix, c.method);
    EXPECT_EQ(plan.command, c.command) << c.what;
    EXPECT_EQ(plan.atLine, c.at_line) << c.what;
    EXPECT_EQ(plan.nextLine, c.next_line) << c.what;
    EXPECT_EQ(plan.logNumber, c.log_number) << c.what;
    EXPECT_EQ(plan.keypad, c.mode != 0) << c.what;
  }
}

TEST(KeypadNumber, KeysTypedInTurn) {
  struct Case {
    const char* what;
    // Del is written as a literal of its own, apart from the digits after it, because a hex escape
    // would take those digits in as well.
    std::string keys;  // '\x7F' stands for Del, '\b' for Backspace
    std::string number;
  };
  // The limit is 29 characters. Of 31 ones 29 are kept; Backspace leaves 28, the first 2 fills the
  // last place and the second is refused. Keys that add nothing use up no room, so 29 times Z
  // still leaves space for 29 digits. Z has no digit here, unlike in a number read for a phone,
  // where it is 9.
  const Case cases[] = {
      {"letters become dial digits, the dash is dropped", "555-CALL", "5552255"},
      {"lower case is upper-cased first", "1-800-flowers", "18003569377"},
      {"Q with P, R, S; Z, blanks and dashes add nothing", "QZ -Y", "79"},
      {"star, hash and the pause comma stay", "*67,#", "*67,#"},
      {"Backspace drops the last; on empty it does nothing", "\b12\b3", "13"},
      {"Del then typing starts a new number",
       "12345\x7F"
       "67",
       "67"},
      {"the 30th character is refused", std::string(30, '1'), std::string(29, '1')},
      {"after a refusal a Backspace lets one more in", std::string(31, '1') + "\b" + "22", std::string(28, '1') + "2"},
      {"refused keys do not count", std::string(29, 'Z') + std::string(29, '2') + "3", std::string(29, '2')},
  };
  for (const Case& c : cases) {
    modem::TypedNumber n;
    for (char k : c.keys) {
      if (k == '\x7F')
        modem::ClearNumber(n);
      else if (k == '\b')
        modem::EraseLast(n);
      else
        modem::TypeKey(n, std::string(1, k));
    }
    EXPECT_EQ(n.text, c.number) << c.what;
  }
}

TEST(KeypadNumber, ExtendedKeysFailTheCheck) {
  modem::TypedNumber n;
  // Up is code 0 and 72, the code of H: it must not dial a 4.
  EXPECT_FALSE(modem::TypeKey(n, std::string("\0H", 2)));
  // The refused key left nothing behind, so there is nothing to erase either, and both text and
  // counter must still be as they were at the start.
  EXPECT_FALSE(modem::EraseLast(n));
  EXPECT_EQ(n.text, "");
  EXPECT_EQ(n.counter, 0);
}

TEST(ModemLine, NewLinesAndTheTwentySixColumns) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string line;
  };
  // CR and LF each empty the line at once, without waiting for the next character, so "BUSY" is
  // gone as soon as its CR comes. Past 26 characters further bytes are dropped and the line does
  // not scroll. Strings with a zero byte need their length given, or they would end there; the
  // dots stand apart from the B because B is a hex digit too.
  const Case cases[] = {
      {"an answer", "\r\nOK", "OK"},
      {"CR and LF start a new line", "RING\r\nNO CARRIER", "NO CARRIER"},
      {"a line end alone leaves it empty", "BUSY\r", ""},
      {"only the first 26 are kept", std::string(40, 'A'), std::string(26, 'A')},
      {"codes the window acts on show as dots", std::string("A\a\b\t\v\fB", 7),
       "A\xFA\xFA\xFA\xFA\xFA"
       "B"},
      {"any other byte is shown as it is", std::string("\x00\x1B\xFF", 3), std::string("\x00\x1B\xFF", 3)},
  };
  for (const Case& c : cases) {
    std::string line;
    // The bytes are taken as unsigned so that 0xFF goes in as 255 and not as a negative value
    // where char is signed.
    for (unsigned char b : c.bytes) modem::TakeModemByte(line, b);
    EXPECT_EQ(line, c.line) << c.what;
  }
}

}  // namespace
