// PHONELIS.SYN: what it is written as, read back whole, and every damaged
// file refused (the sync then starts as a first one).
#include <gtest/gtest.h>

#include "contacts/sync_state.h"
#include "tests/support/directory_records.h"
#include "tests/support/replaced.h"

namespace {

using testing_support::RecordText;

// Formats one sample state as text, parses it back, and checks that damaged copies of that text
// are refused. Both tests start from Sample(), whose empty field, blanks, percent signs, tab and
// high bytes exercise the escaping. The second test makes its damage by replacing substrings of
// the formatted sample, so those substrings must change along with the values here.
contacts::SyncState Sample() {
  contacts::SyncState s;
  s.folder = "/home/me/.contacts/My Book";
  s.cards = {{"4f6c-1", "4f6c-1.vcf", 0x0123456789abcdefull, "7-300-1.5-1.6", true, false},
             {"", "no uid%.vcf", 42, "8-10-2.0-2.0", false, true}};
  s.entries = {{RecordText("Doe, Jane", "555 0100", "cell; 100% sure"), 0, 0},
               {RecordText("Tab\there", "", "\x81\xFE"), 1, 3}};
  return s;
}

TEST(SyncState, ReadsBackWhatItWrites) {
  contacts::SyncState s = Sample(), back;
  std::string bytes = contacts::FormatSyncState(s);
  // The number is written in hexadecimal without leading zeros, so 42 becomes 2a. A blank becomes
  // %20, a percent sign %25, and an empty field a lone %.
  EXPECT_EQ(bytes.substr(0, bytes.find("ENTRY")),
            "RINGLORE SYNC 1\r\nFOLDER /home/me/.contacts/My%20Book\r\n"
            "CARD 4f6c-1 4f6c-1.vcf 123456789abcdef 7-300-1.5-1.6 R\r\n"
            "CARD % no%20uid%25.vcf 2a 8-10-2.0-2.0 I\r\n");
  EXPECT_NE(bytes.find("ENTRY 0 0 Doe, Jane            555 0100                      cell; 100%25 sure\r\n"),
            std::string::npos);
  ASSERT_TRUE(contacts::ParseSyncState(bytes, back));
  // Equal text alone would miss a value lost on the way out, so some fields are also compared
  // directly.
  EXPECT_EQ(contacts::FormatSyncState(back), bytes);
  EXPECT_EQ(back.entries[1].record, s.entries[1].record);
  EXPECT_EQ(back.cards[1].file, "no uid%.vcf");
  EXPECT_TRUE(back.cards[1].incomplete);
}

TEST(SyncState, ADamagedFileIsRefused) {
  std::string good = contacts::FormatSyncState(Sample());
  auto replaced = [&](const std::string& from, const std::string& to) {
    return testing_support::Replaced(good, from, to);
  };
  // The sample has cards 0 and 1, so an entry naming card 2 is just out of range. The 90
  // characters are one more than a record's 89.
  const std::string damaged[] = {
      "",
      good.substr(0, good.size() - 1),  // cut inside its last line
      replaced("RINGLORE SYNC 1", "RINGLORE SYNC 2"),
      replaced("ENTRY 1 3", "ENTRY 2 3"),  // a card that is not there
      replaced("ENTRY 1 3", "ENTRY 1 -3"),
      replaced(" 2a ", " 2g "),
      replaced("no%20uid%25", "no%2"),
      replaced(" I\r\n", " X\r\n"),
      good + "CARD late late.vcf 1 t -\r\n",  // a card after the entries
      good + "ENTRY 0 0 " + std::string(90, 'x') + "\r\n",
  };
  for (const std::string& bytes : damaged) {
    contacts::SyncState s;
    EXPECT_FALSE(contacts::ParseSyncState(bytes, s)) << bytes;
  }
}

}  // namespace
