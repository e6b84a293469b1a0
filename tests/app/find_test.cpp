// Find as a user types into its dialog: the highlight follows every change
// of the search text, F2 searches on from the start index.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/features.h"
#include "core/directory.h"
#include "core/state.h"
#include "platform/platform.h"
#include "tests/app/directory_screen.h"
#include "window/win.h"

namespace {

using testing_support::Numbered;
using testing_support::Record;

const std::string kEsc = "\x1B";

class FindTest : public testing_support::DirectoryScreenTest {
 protected:
  // CurrentEntry as each scripted key arrives, so entry i shows the effect
  // of the keys before key i.
  void TrackCurrent() {
    seen_.clear();
    fake_.before_key = [this](const std::string&) { seen_.push_back(core::State.CurrentEntry); };
  }
  Ended Find() {
    return RunFeature([] { app::FindEntry(); });
  }
  std::vector<int> seen_;
};

TEST_F(FindTest, EveryTypedLetterMovesTheHighlightToTheFirstMatch) {
  Use({Record("Adams"), Record("SMITHERS"), Record("Smith"), Record("smiley")}, 4);
  TrackCurrent();
  fake_.Keys("smi").Key(kEsc);
  EXPECT_EQ(Find(), Ended::kMainLoop);
  // "s" is in Adams already; "sm" first in SMITHERS, whatever the case.
  EXPECT_EQ(seen_, (std::vector<int>{4, 1, 2, 2}));
  EXPECT_EQ(core::State.CurrentEntry, 2);
  // The page shows the match highlighted with its number.
  EXPECT_EQ(fake_.AttrAt(5, 2), 0x70);
  EXPECT_EQ(Text(2, 4, 4), "2   ");
}

TEST_F(FindTest, TextMatchesAnywhereInTheWholeRecord) {
  const std::string full_number = "012345678901234567890123456789";
  struct Case {
    const char* what;
    std::string keys;
    int want;
  } cases[] = {
      {"across the name and the number", "u555", 2},      {"in the number beyond the 17 shown", "4xy", 3},
      {"across the number and the notes", "89q", 4},      {"in the notes", "WORK", 4},
      {"an empty text matches the first slot", "a\b", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Use({Record("First"), Record("ABCDEFGHIJKLMNOPQRSTU", "555"), Record("x", "0123456789012345678901234XY"),
         Record("y", full_number, "Quiet, work")},
        1);
    core::State.CurrentEntry = 3;
    fake_.Keys(c.keys + "\r");
    EXPECT_EQ(Find(), Ended::kMainLoop);
    EXPECT_EQ(core::State.CurrentEntry, c.want);
  }
}

TEST_F(FindTest, F2StartsOneSlotAfterThePreviousStartNotAfterTheMatch) {
  auto records = Numbered(10);
  records[4] = Record("Name 5", "555-5", "zq");
  records[8] = Record("Name 9", "555-9", "ZQ");
  Use(records, 1);
  TrackCurrent();
  fake_.Keys("zq");
  for (int i = 0; i < 10; ++i) fake_.Ext(platform::kF2);
  fake_.Key(kEsc);
  EXPECT_EQ(Find(), Ended::kMainLoop);
  // Typing finds 5; F2 from 2, 3, 4 and 5 finds 5 again, from 6 to 9 it finds
  // 9, from 10 nothing, and then the start wraps to 1.
  EXPECT_EQ(seen_, (std::vector<int>{1, 5, 5, 5, 5, 5, 5, 9, 9, 9, 9, 9, 5}));
}

TEST_F(FindTest, TypingAnyKeyStartsAgainFromSlotOne) {
  auto records = Numbered(10);
  records[4] = Record("Name 5", "555-5", "zq");
  records[8] = Record("Name 9", "555-9", "zq");
  Use(records, 1);
  TrackCurrent();
  fake_.Keys("zq");
  for (int i = 0; i < 5; ++i) fake_.Ext(platform::kF2);
  fake_.Keys("\b").Keys("q").Key(kEsc);
  EXPECT_EQ(Find(), Ended::kMainLoop);
  EXPECT_EQ(seen_, (std::vector<int>{1, 5, 5, 5, 5, 5, 5, 9, 5, 5}));
}

TEST_F(FindTest, NoMatchLeavesTheHighlightAndShowsTheText) {
  Use(Numbered(5), 2);
  std::string row;
  std::vector<int> attrs;
  fake_.before_key = [&](const std::string& key) {
    if (key != kEsc) return;
    row = Text(21, 9, 25);
    attrs = {fake_.AttrAt(21, 10), fake_.AttrAt(21, 13), fake_.AttrAt(21, 14)};
  };
  fake_.Keys("xyz").Key(kEsc);
  EXPECT_EQ(Find(), Ended::kMainLoop);
  EXPECT_EQ(core::State.CurrentEntry, 2);
  EXPECT_EQ(row, " xyz\xDB" + std::string(18, ' ') + "  ");
  EXPECT_EQ(attrs, (std::vector<int>{0x0F, 0x8F, 0x8F}));  // text, then the blinking block
}

TEST_F(FindTest, DialogShowsItsPromptAndInputCursor) {
  Use(Numbered(3), 1);
  std::vector<std::string> rows;
  fake_.before_key = [&](const std::string&) {
    for (int r = 18; r <= 22; ++r) rows.push_back(Text(r, 8, 67));
  };
  fake_.Key(kEsc);
  EXPECT_EQ(Find(), Ended::kMainLoop);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[1], "\xBA Type The Letters To Search For.  'F2' To Continue.  'Esc' Exits \xBA");
  EXPECT_EQ(rows[2], "\xBA" + std::string(65, '\xC4') + "\xBA");
  EXPECT_EQ(rows[3].substr(0, 3), "\xBA \xDB");
  EXPECT_EQ(rows[0].substr(0, 2), "\xC9\xCD");
  // The dialog is gone afterwards.
  EXPECT_NE(Text(19, 8, 2), "\xBA ");
}

TEST_F(FindTest, TwentySecondCharacterIsDropped) {
  Use(Numbered(3), 1);
  std::vector<std::string> shown;
  fake_.before_key = [&](const std::string&) { shown.push_back(Text(21, 10, 23)); };
  fake_.Keys("abcdefghijklmnopqrstuv").Keys("\b").Key(kEsc);
  EXPECT_EQ(Find(), Ended::kMainLoop);
  ASSERT_EQ(shown.size(), 24u);
  EXPECT_EQ(shown[22], "abcdefghijklmnopqrstu\xDB ");  // after the 22nd
  EXPECT_EQ(shown[23], "abcdefghijklmnopqrst\xDB  ");  // Backspace took the 21st
}

TEST_F(FindTest, BackspaceToAnEmptyTextMovesToEntryOne) {
  auto records = Numbered(5);
  records[0] = Record("Zed");
  Use(records, 4);
  TrackCurrent();
  fake_.Keys("note 3\b\b\b\b\b\b").Key(kEsc);
  EXPECT_EQ(Find(), Ended::kMainLoop);
  EXPECT_EQ(seen_.at(6), 3);   // "note 3" found entry 3
  EXPECT_EQ(seen_.at(11), 2);  // "n" is first in entry 2
  EXPECT_EQ(core::State.CurrentEntry, 1);
}

TEST_F(FindTest, ArrowKeysMoveTheDialogOtherKeysDoNothing) {
  Use(Numbered(20), 5);
  std::vector<std::pair<int, int>> corners;
  fake_.before_key = [&](const std::string&) {
    for (int r = 1; r <= 25; ++r)
      for (int col = 1; col <= 80; ++col)
        if (fake_.CharAt(r, col) == 0xC9 && fake_.AttrAt(r, col) == 0x0F) {
          corners.emplace_back(r, col);
          return;
        }
    corners.emplace_back(0, 0);
  };
  auto press = [&](int scan, int times) {
    for (int i = 0; i < times; ++i) fake_.Ext(scan);
  };
  fake_.Ext(platform::kPgUp).Ext(platform::kHome).Ext(platform::kPgDn).Keys("\t");
  press(platform::kLeft, 10);
  press(platform::kUp, 30);
  press(platform::kRight, 20);
  press(platform::kDown, 30);
  fake_.Key(kEsc);
  EXPECT_EQ(Find(), Ended::kMainLoop);
  ASSERT_EQ(corners.size(), 95u);
  EXPECT_EQ(corners[0], std::make_pair(18, 8));    // column 9, row 19
  EXPECT_EQ(corners[4], std::make_pair(18, 8));    // PgUp, Home, PgDn, Tab
  EXPECT_EQ(corners[14], std::make_pair(18, 1));   // Left stops at column 2
  EXPECT_EQ(corners[44], std::make_pair(1, 1));    // Up stops at row 2
  EXPECT_EQ(corners[64], std::make_pair(1, 13));   // Right stops at column 14
  EXPECT_EQ(corners[94], std::make_pair(20, 13));  // Down stops at row 21
  EXPECT_EQ(core::State.CurrentEntry, 5);
}

TEST_F(FindTest, F1OpensItsHelpAndTheSearchGoesOn) {
  dir_.Write("README.DOC", "help\r\n");
  auto records = Numbered(12);
  records[0] = Record("Name 12, the first");
  Use(records, 1);
  TrackCurrent();
  fake_.Keys("1").Ext(platform::kF2).Ext(platform::kF1).Keys("2").Key(kEsc);
  EXPECT_EQ(Find(), Ended::kMainLoop);
  ASSERT_EQ(fake_.runs.size(), 1u);
  EXPECT_EQ(fake_.runs[0].search, "F - Find");
  // F2 found 10 from slot 2; F1 searched nothing but set the start back to
  // 1, so "12" finds entry 1.
  EXPECT_EQ(seen_, (std::vector<int>{1, 1, 10, 10, 1}));
}

TEST_F(FindTest, EmptyDirectoryNeverMovesTheHighlight) {
  Use({}, 1);
  core::State.Directory[1] = Record("apple");  // beyond the count: never looked at
  window::WinLocate(0, 2, 4);
  window::WinPrint(0, "9");
  fake_.Keys("a\b").Ext(platform::kF2).Ext(platform::kF2).Keys("p").Key("\r");
  EXPECT_EQ(Find(), Ended::kMainLoop);
  EXPECT_EQ(core::State.CurrentEntry, 1);
  EXPECT_EQ(Text(2, 4, 1), "9");  // no page was drawn
}

}  // namespace
