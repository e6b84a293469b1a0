// Insertion, editing and deletion as a user does them on the main screen,
// with PHONELIS checked byte by byte after each change.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/features.h"
#include "core/directory.h"
#include "core/state.h"
#include "platform/platform.h"
#include "tests/app/directory_screen.h"

namespace {

using testing_support::FileOf;
using testing_support::Numbered;
using testing_support::Record;

// Drives the insert, edit and delete features against a scripted keyboard and a fake screen. A
// test fills the directory with Use, queues its keys on fake_, runs one feature through
// RunFeature, then compares three things: the records in core::State, the PHONELIS file and the
// screen cells. Keys and hooks have to be in place before RunFeature, which consumes them. Use
// changes memory and the screen but writes no file, so PHONELIS holds what a feature saved or what
// the test itself put there. Entry n of the first page is on screen row n + 3.
const std::string kEsc = "\x1B";

class EditingTest : public testing_support::DirectoryScreenTest {
 protected:
  // Notes the screen cursor (0-based row, column) as each scripted key
  // arrives.
  void TrackCursor() {
    cursors_.clear();
    // The pairs are 0-based, while Text, CharAt and AttrAt count from 1: the pair {7, 1} is the
    // cell at row 8, column 2.
    fake_.before_key = [this](const std::string&) { cursors_.emplace_back(fake_.Cursor().row, fake_.Cursor().col); };
  }
  // One pair per key, in order of arrival, so an index here is also an index into the script.
  std::vector<std::pair<int, int>> cursors_;
};

// Entry 5 of 8 becomes blank and the old entries 5 to 8 move to slots 6 to 9. Escape leaves a
// field but does not cancel the insertion, so the blank entry stays and is saved.
TEST_F(EditingTest, InsertOnEntryFiveOfEightThenEscapeThroughAllFields) {
  const auto old = Numbered(8);
  Use(old, 5);
  TrackCursor();
  // One Escape each for name, number and notes.
  fake_.Key(kEsc).Key(kEsc).Key(kEsc);
  EXPECT_EQ(RunFeature([] { app::InsertEntry(); }), Ended::kReturned);

  std::vector<core::Entry> want(old.begin(), old.begin() + 4);
  want.push_back(core::Entry());
  want.insert(want.end(), old.begin() + 4, old.end());
  EXPECT_EQ(core::State.EntryCount, 9);
  EXPECT_EQ(core::State.CurrentEntry, 5);
  EXPECT_EQ(Entries(), want);
  EXPECT_EQ(dir_.Read("PHONELIS"), FileOf(want));
  // The three fields lay over the cells of row 8 (entry 5 of page 1).
  EXPECT_EQ(cursors_, (std::vector<std::pair<int, int>>{{7, 1}, {7, 23}, {7, 41}}));
  // The list shows the blank entry highlighted and the old fifth below it.
  EXPECT_EQ(Text(8, 2, 21), std::string(21, ' '));
  EXPECT_EQ(fake_.AttrAt(8, 2), 0x70);
  EXPECT_EQ(Text(9, 2, 6), "Name 5");
}

// The new record takes slot 2 and the old second entry moves to slot 3, so the typed fields appear
// on row 5.
TEST_F(EditingTest, InsertTypedEntryShowsInTheListAndTheFile) {
  Use(Numbered(3), 2);
  fake_.Keys("Smith, Ann\r555-0199\rcousin\r");
  EXPECT_EQ(RunFeature([] { app::InsertEntry(); }), Ended::kReturned);
  EXPECT_EQ(core::State.Directory[2], Record("Smith, Ann", "555-0199", "cousin"));
  EXPECT_EQ(core::State.Directory[3].name.substr(0, 6), "Name 2");
  EXPECT_EQ(Text(5, 2, 10), "Smith, Ann");
  EXPECT_EQ(Text(5, 24, 8), "555-0199");
  EXPECT_EQ(Text(5, 42, 6), "cousin");
  // The entry number in the heading. The blanks behind the digit are compared too, so leftover
  // digits of a longer number would fail.
  EXPECT_EQ(Text(2, 4, 4), "2   ");
  // Entries() reads memory after the insertion, so this line ties the file to memory, while the
  // checks above tie memory to the typed text.
  EXPECT_EQ(dir_.Read("PHONELIS"), FileOf(Entries()));
  EXPECT_EQ(core::State.EntryCount, 4);
}

TEST_F(EditingTest, InsertStopsAtAThousandEntries) {
  // 999 entries: the 1000th is made; 1000: Ins does nothing at all.
  Use(Numbered(999), 999);
  fake_.Key(kEsc).Key(kEsc).Key(kEsc);
  EXPECT_EQ(RunFeature([] { app::InsertEntry(); }), Ended::kReturned);
  EXPECT_EQ(core::State.EntryCount, 1000);
  // The insertion at 999 leaves the blank there and pushes the old last entry into slot 1000, the
  // highest one used.
  EXPECT_EQ(core::State.Directory[999], core::Entry());
  EXPECT_EQ(core::State.Directory[1000].name.substr(0, 8), "Name 999");
  EXPECT_EQ(dir_.Read("PHONELIS").substr(0, 6), "1000\r\n");

  // A marker in place of the directory: a save would overwrite it, so finding it again shows that
  // the refused insertion wrote nothing.
  dir_.Write("PHONELIS", "untouched");
  const std::string screen = fake_.ScreenText();
  fake_.Keys("x\r");
  EXPECT_EQ(RunFeature([] { app::InsertEntry(); }), Ended::kReturned);
  EXPECT_EQ(core::State.EntryCount, 1000);
  EXPECT_EQ(dir_.Read("PHONELIS"), "untouched");
  EXPECT_EQ(fake_.ScreenText(), screen);
  // Keys are still waiting, so the refused insertion returned without opening its fields and
  // reading them through.
  EXPECT_FALSE(fake_.ScriptDone());
}

// Tab and Enter both accept a field and move on. They differ at the notes, where Tab wraps round
// to the name and Enter ends the edit.
TEST_F(EditingTest, TabAfterTheNotesCyclesBackToTheName) {
  auto records = Numbered(3);
  records[1] = Record("Jones", "555-1", "old");
  Use(records, 2);
  TrackCursor();
  // Name, number, notes each ended by Tab, then the name again and Enter
  // through the three.
  fake_.Keys("y\t\tx\tz\r\r\r");
  EXPECT_EQ(RunFeature([] { app::EditEntry(); }), Ended::kReturned);
  EXPECT_EQ(core::State.Directory[2], Record("Jonesyz", "555-1", "oldx"));
  // Takes over the one changed record, so the file comparison also shows that entries 1 and 3
  // stayed as they were.
  records[1] = core::State.Directory[2];
  EXPECT_EQ(dir_.Read("PHONELIS"), FileOf(records));
  // Every field starts with the cursor behind its text (row 5 is entry 2).
  const std::vector<std::pair<int, int>> want = {{4, 6}, {4, 7}, {4, 28}, {4, 44}, {4, 45},
                                                 {4, 7}, {4, 8}, {4, 28}, {4, 45}};
  EXPECT_EQ(cursors_, want);
}

// Escape restores the field it is pressed in and goes on to the next. The name is erased, retyped
// as Bob and comes back as Jones; the 9 added to the number was accepted with Enter and stays; the
// erased notes come back as old.
TEST_F(EditingTest, EscapeGivesBackOnlyItsOwnField) {
  Use({Record("Jones", "555-1", "old")});
  fake_.Keys("\b\b\b\b\bBob").Key(kEsc).Keys("9\r\b\b\b").Key(kEsc);
  EXPECT_EQ(RunFeature([] { app::EditEntry(); }), Ended::kReturned);
  EXPECT_EQ(core::State.Directory[1], Record("Jones", "555-19", "old"));
  EXPECT_EQ(dir_.Read("PHONELIS"), FileOf({Record("Jones", "555-19", "old")}));
}

// The second case walks the whole cycle: Tab wraps from the notes to the name, + is added there,
// Enter leads to the number for the -, and two more Enters pass the number and end at the notes.
TEST_F(EditingTest, EditNotesStartsAtTheNotes) {
  struct Case {
    const char* keys;
    core::Entry want;
  } cases[] = {
      {"!\r", Record("Jones", "555-1", "old!")},
      {"\t+\r-\r\r", Record("Jones+", "555-1-", "old")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // Two records with the second current, so that an edit landing in slot 1 would show up in the
    // file.
    Use({Record("Other"), Record("Jones", "555-1", "old")}, 2);
    fake_.Keys(c.keys);
    EXPECT_EQ(RunFeature([] { app::EditNotes(); }), Ended::kReturned);
    EXPECT_EQ(core::State.Directory[2], c.want);
    EXPECT_EQ(dir_.Read("PHONELIS"), FileOf({Record("Other"), c.want}));
    // An edit that ended too early would leave keys of the script unread.
    EXPECT_TRUE(fake_.ScriptDone());
  }
}

TEST_F(EditingTest, EditOfAnEmptyDirectoryKeepsTheEntry) {
  // Leaves EntryCount at 0 with CurrentEntry at 1. The edit fills slot 1 and has to raise the
  // count to 1, or the file would not include the entry.
  Use({});
  fake_.Keys("Ann\r555\r\r");
  EXPECT_EQ(RunFeature([] { app::EditEntry(); }), Ended::kReturned);
  EXPECT_EQ(core::State.EntryCount, 1);
  EXPECT_EQ(dir_.Read("PHONELIS"), FileOf({Record("Ann", "555")}));
}

// The number field stores 30 characters but shows 17 cells, so its text scrolls while it is
// edited.
TEST_F(EditingTest, ThirtyCharacterNumberIsStoredWholeBehindItsHint) {
  Use({Record("Jones"), Record("Next")});
  const std::string number = "X0123456789-0123456789-0123456";
  ASSERT_EQ(number.size(), 30u);
  std::string hint, field;
  // Seen as the 31st character is typed, which the full field refuses.
  fake_.before_key = [&](const std::string& key) {
    // The number itself contains the digit 5 three times, so the hook fires four times. Each call
    // overwrites the last, and what remains is the screen just before the surplus 5.
    if (key != "5") return;
    hint = Text(6, 10, 44);
    field = Text(4, 24, 17);
  };
  // The first Enter passes over the name; the last two accept the number and the notes.
  fake_.Keys("\r" + number + "5\r\r");
  EXPECT_EQ(RunFeature([] { app::EditEntry(); }), Ended::kReturned);
  EXPECT_EQ(hint, " Start The Number With 'X' To Ignore Prefix.");
  // Characters 15 to 30 fill 16 cells and the cursor stands on the blank 17th.
  EXPECT_EQ(field, number.substr(14) + " ");  // scrolled to show the cursor
  EXPECT_EQ(core::State.Directory[1], Record("Jones", number));
  EXPECT_EQ(Text(4, 24, 17), number.substr(0, 17));
  // Two entries take rows 4 and 5, so row 6 is blank again once the hint is removed.
  EXPECT_EQ(Text(6, 10, 10), std::string(10, ' '));  // the hint is gone
  EXPECT_EQ(dir_.Read("PHONELIS"), FileOf({Record("Jones", number), Record("Next")}));
}

TEST_F(EditingTest, FieldsRefuseTheQuoteAndKeepForeignBytesOfTheOthers) {
  // A record from a file, with bytes no field would let a user type.
  std::string record = "Say \"hi\"";
  // Records have fixed widths: name 21, number 30 and notes 38 bytes, which puts the ends at 21,
  // 51 and 89.
  record.resize(21, ' ');
  record += "\xFF\x01 555 \"";
  record.resize(51, ' ');
  record += "tab\there \xB0\xDB";
  record.resize(89, ' ');
  dir_.Write("PHONELIS", "1\r\n" + record + "\r\n");
  // Loads from the file instead of calling Use, so the odd bytes pass through the loader as well
  // as the fields and the save.
  core::LoadDirectory();
  app::ShowPage();
  // Each field refuses the quote typed into it.
  fake_.Keys("\b\"!\r\"\r\"\r");
  EXPECT_EQ(RunFeature([] { app::EditEntry(); }), Ended::kReturned);
  std::string want = record;
  // Backspace removes the closing quote, the typed quote is refused and the ! is accepted. The
  // replaced 9 bytes include one padding blank, so the record keeps its length.
  want.replace(0, 9, "Say \"hi! ");
  EXPECT_EQ(dir_.Read("PHONELIS"), "1\r\n" + want + "\r\n");
  EXPECT_EQ(core::EntryRecord(core::State.Directory[1]), want);
}

TEST_F(EditingTest, FailedSaveKeepsTheEditInMemory) {
  const auto records = Numbered(2);
  dir_.Write("PHONELIS", FileOf(records));
  Use(records);
  fake_.fail_saves = true;
  fake_.Keys("x\r\r\r");
  // A failed save leaves by way of the main loop, where a successful one returns normally.
  EXPECT_EQ(RunFeature([] { app::EditEntry(); }), Ended::kMainLoop);
  EXPECT_EQ(core::State.Directory[1], Record("Name 1x", "555-1", "note 1"));
  EXPECT_EQ(dir_.Read("PHONELIS"), FileOf(records));
  // The next save that works writes it.
  fake_.fail_saves = false;
  // Three bare Enters change nothing, so the x that reaches the file comes from the edit kept in
  // memory.
  fake_.Keys("\r\r\r");
  EXPECT_EQ(RunFeature([] { app::EditEntry(); }), Ended::kReturned);
  EXPECT_EQ(dir_.Read("PHONELIS"), FileOf({core::State.Directory[1], records[1]}));
}

// Deleting a middle entry closes the gap and lowers the count, here from 10 to 9. Deleting the
// last one blanks it in place and keeps the count, which also means that a directory of one entry
// never drops to zero.
TEST_F(EditingTest, DeleteMiddleLastAndOnlyEntry) {
  const auto ten = Numbered(10);
  std::vector<core::Entry> without3 = ten;
  without3.erase(without3.begin() + 2);
  std::vector<core::Entry> last_blank = ten;
  last_blank[9] = core::Entry();
  struct Case {
    const char* what;
    std::vector<core::Entry> records;
    int current;
    std::vector<core::Entry> want;
  } cases[] = {
      {"entry 3 of 10", ten, 3, without3},
      {"the last of 10 is blanked", ten, 10, last_blank},
      {"the only entry leaves one blank", Numbered(1), 1, {core::Entry()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Use(c.records, c.current);
    fake_.Keys("y");
    EXPECT_EQ(RunFeature([] { app::DeleteEntry(); }), Ended::kReturned);
    EXPECT_EQ(Entries(), c.want);
    // The position stays put: after a deletion at 3, the old fourth entry is the current one.
    EXPECT_EQ(core::State.CurrentEntry, c.current);
    EXPECT_EQ(dir_.Read("PHONELIS"), FileOf(c.want));
    // The slot after the new last entry is blank.
    EXPECT_EQ(core::State.Directory[core::State.EntryCount + 1], core::Entry());
    EXPECT_EQ(fake_.AttrAt(c.current + 3, 2), 0x70);
    EXPECT_EQ(Text(c.current + 3, 2, 6), c.current == 3 ? "Name 4" : std::string(6, ' '));
  }
}

TEST_F(EditingTest, DeleteRefusedChangesNothing) {
  for (const std::string& key : std::vector<std::string>{"n", "N", kEsc}) {
    SCOPED_TRACE(key);
    Use(Numbered(5), 2);
    // Taken before the dialog opens, so the later comparison shows that the dialog restored the
    // cells it covered.
    const std::string screen = fake_.ScreenText();
    fake_.Key(key);
    EXPECT_EQ(RunFeature([] { app::DeleteEntry(); }), Ended::kMainLoop);
    EXPECT_EQ(Entries(), Numbered(5));
    // Use writes no file, so a PHONELIS here could only come from a save.
    EXPECT_FALSE(dir_.Exists("PHONELIS"));
    EXPECT_EQ(fake_.ScreenText(), screen);
  }
}

TEST_F(EditingTest, F1InTheDeleteDialogOpensItsHelpAndKeepsAsking) {
  dir_.Write("README.DOC", "help\r\n");
  Use(Numbered(3), 2);
  fake_.Ext(platform::kF1).Keys("y");
  EXPECT_EQ(RunFeature([] { app::DeleteEntry(); }), Ended::kReturned);
  ASSERT_EQ(fake_.runs.size(), 1u);
  EXPECT_EQ(fake_.runs[0].what, "viewer");
  EXPECT_EQ(fake_.runs[0].search, "Del -");
  // The y queued behind F1 still deleted an entry, so the dialog was open again after the viewer.
  EXPECT_EQ(core::State.EntryCount, 2);
}

// The fixed text is 49 characters long. The expected columns match (80 - length) / 2 rounded down:
// 70 characters start at 5, 49 at 15 and 52 at 14.
TEST_F(EditingTest, DeleteQuestionIsCentredOnTheNameInItsColours) {
  struct Case {
    std::string name;
    int col;  // screen column of the question: the dialog's column 4 + offset
  } cases[] = {{"ABCDEFGHIJKLMNOPQRSTU", 5}, {"", 15}, {"Bob", 14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Use({Record(c.name, "1")});
    std::string row;
    // 81 elements, so that the index equals the 1-based screen column.
    std::vector<int> attrs(81);
    // The dialog is gone once the feature ends, so its row is copied while it waits for the key.
    fake_.before_key = [&](const std::string&) {
      row = Text(8, 1, 80);
      for (int col = 1; col <= 80; ++col) attrs[col] = fake_.AttrAt(8, col);
    };
    fake_.Key(kEsc);
    RunFeature([] { app::DeleteEntry(); });
    const std::string question = "Are You Sure You Want To Delete " + c.name + "?   (Y)es Or (N)o";
    EXPECT_EQ(row.substr(c.col - 1, question.size()), question);
    // The words before the name take 32 characters.
    int name_col = c.col + 32, n = static_cast<int>(c.name.size());
    EXPECT_EQ(attrs[c.col], 0x0A);
    // With an empty name this cell already holds the question mark, which has another colour.
    if (n > 0) {
      EXPECT_EQ(attrs[name_col], 0x0F);
    }
    EXPECT_EQ(attrs[name_col + n], 0x0E);       // "?"
    EXPECT_EQ(attrs[name_col + n + 5], 0x0F);   // "Y"
    EXPECT_EQ(attrs[name_col + n + 6], 0x0E);   // ")es Or ("
    EXPECT_EQ(attrs[name_col + n + 14], 0x0F);  // "N"
    EXPECT_EQ(attrs[name_col + n + 15], 0x0E);  // ")o"
  }
}

TEST_F(EditingTest, ArrowKeysMoveTheDeleteDialogWithinItsBounds) {
  Use(Numbered(3), 2);
  // The top-left corner of the single-line frame before each key, so each
  // entry shows where the keys before it left the dialog.
  std::vector<std::pair<int, int>> corners;
  fake_.before_key = [&](const std::string&) {
    // Looks for the upper left corner character of code page 437 in the frame's colour and stops
    // at the first match, which gives one pair per key.
    for (int r = 1; r <= 25; ++r)
      for (int col = 1; col <= 80; ++col)
        if (fake_.CharAt(r, col) == 0xDA && fake_.AttrAt(r, col) == 0x0C) {
          corners.emplace_back(r, col);
          return;
        }
    // No frame found: a pair is recorded all the same, so that the indexes below stay in step with
    // the keys.
    corners.emplace_back(0, 0);
  };
  auto press = [&](int scan, int times) {
    for (int i = 0; i < times; ++i) fake_.Ext(scan);
  };
  press(platform::kLeft, 5);
  fake_.Ext(platform::kPgUp).Ext(platform::kHome).Keys("x");
  press(platform::kUp, 10);
  press(platform::kRight, 10);
  press(platform::kDown, 30);
  fake_.Key(kEsc);
  EXPECT_EQ(RunFeature([] { app::DeleteEntry(); }), Ended::kMainLoop);
  // 5 Left, 3 ignored keys, 10 Up, 10 Right, 30 Down and Escape make 59. As a pair is taken before
  // its key acts, corners[18] shows the result of keys 0 to 17, ending with the last Up.
  ASSERT_EQ(corners.size(), 59u);
  // The frame lies one row above and one column left of the dialog's own position, so 8 and 4
  // appear as 7 and 3.
  EXPECT_EQ(corners[0], std::make_pair(7, 3));    // opened at column 4, row 8
  EXPECT_EQ(corners[5], std::make_pair(7, 1));    // Left stops at column 2
  EXPECT_EQ(corners[8], std::make_pair(7, 1));    // PgUp, Home and x do nothing
  EXPECT_EQ(corners[18], std::make_pair(1, 1));   // Up stops at row 2
  EXPECT_EQ(corners[28], std::make_pair(1, 6));   // Right stops at column 7
  EXPECT_EQ(corners[58], std::make_pair(22, 6));  // Down stops at row 23
  EXPECT_EQ(core::State.CurrentEntry, 2);
  EXPECT_EQ(Entries(), Numbered(3));
}

}  // namespace
