// An entry's fields are always their field's width, whatever text they are
// made of, and its record is the three side by side.
#include "core/entry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(EntryTest, FieldsArePaddedOrCutToTheirWidth) {
  EXPECT_EQ(core::PadField("ab", 4), "ab  ");
  EXPECT_EQ(core::PadField("abcdef", 4), "abcd");
  EXPECT_EQ(core::PadField("", 2), "  ");
  const core::Entry e = core::MakeEntry(std::string(30, 'n'), "555", "");
  EXPECT_EQ(e.name, std::string(21, 'n'));
  EXPECT_EQ(e.number, "555" + std::string(27, ' '));
  EXPECT_EQ(e.notes, std::string(38, ' '));
  EXPECT_EQ(core::EntryRecord(e), std::string(21, 'n') + "555" + std::string(65, ' '));
}

TEST(EntryTest, ARecordReadsBackAsTheSameEntry) {
  const core::Entry e = core::MakeEntry("Ann", "X555", "notes");
  const core::Entry back = core::EntryFromRecord(core::EntryRecord(e), 7);
  EXPECT_EQ(back, e);
  EXPECT_EQ(back.id, 7u);
  // A short record is blank-padded, a long one cut.
  EXPECT_EQ(core::EntryFromRecord("Bo", 0), core::MakeEntry("Bo"));
  EXPECT_EQ(core::EntryRecord(core::EntryFromRecord(std::string(95, 'z'), 0)), std::string(89, 'z'));
}

TEST(EntryTest, IdentitiesAreNewEachTime) {
  const core::EntryId a = core::NewEntryId(), b = core::NewEntryId();
  EXPECT_NE(a, 0u);
  EXPECT_GT(b, a);
  EXPECT_NE(core::NewEntry().id, core::NewEntry().id);
  EXPECT_EQ(core::Entry().id, 0u);  // a blank slot is no entry
}

TEST(EntryTest, TheOrderIsTheRecordsAsUnsignedCodes) {
  EXPECT_TRUE(core::RecordLess(core::MakeEntry("Ann"), core::MakeEntry("Bob")));
  EXPECT_TRUE(core::RecordLess(core::MakeEntry("Ann", "1"), core::MakeEntry("Ann", "2")));
  EXPECT_TRUE(core::RecordLess(core::MakeEntry("z"), core::MakeEntry("\x81")));  // above 127 sorts last
  EXPECT_FALSE(core::RecordLess(core::MakeEntry("Ann"), core::MakeEntry("Ann")));
}

}  // namespace
