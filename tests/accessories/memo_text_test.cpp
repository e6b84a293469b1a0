// The quick memo's text and cursor: typing, deleting, the moves and what
// goes to the printer.
#include "accessories/memo_text.h"

#include <gtest/gtest.h>

namespace {

using accessories::Memo;

// A memo as the screen leaves it after typing text from the start.
Memo Typed(const std::string& text, bool insert = false) {
  // The characters go in one at a time, each followed by MemoTrim, the same pair the tests below
  // call by hand. Typing stops taking characters at cell 155, so longer text would be cut there.
  Memo memo;
  memo.insert = insert;
  for (char c : text) {
    accessories::MemoType(memo, std::string(1, c));
    accessories::MemoTrim(memo);
  }
  return memo;
}

// Joins the four lines with a bar after each, so a line that is too short or too long shows up in
// the comparison. MemoLine counts its lines from 1.
std::string Lines(const Memo& memo) {
  std::string out;
  for (int k = 1; k <= 4; ++k) out += accessories::MemoLine(memo, k) + "|";
  return out;
}

// Neighbouring cells hold different letters, so text that slips by one cell fails a comparison,
// which a run of one letter would not reveal.
std::string Alphabet(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += static_cast<char>('A' + i % 26);
  return out;
}

TEST(MemoTextTest, TypingFillsFourLinesUpToTheLastCell) {
  // Four lines of 39 make 156 cells, numbered 0 to 155. The 155 letters fill cells 0 to 154 and
  // leave the cursor on the last cell, still blank, which is why a space is added to the expected
  // text.
  Memo memo = Typed(Alphabet(155));
  EXPECT_EQ(memo.pos, 155);
  std::string all = Alphabet(155) + " ";
  EXPECT_EQ(Lines(memo),
            all.substr(0, 39) + "|" + all.substr(39, 39) + "|" + all.substr(78, 39) + "|" + all.substr(117, 39) + "|");
  // On the last cell nothing more is taken, in either mode.
  for (bool insert : {false, true}) {
    memo.insert = insert;
    EXPECT_FALSE(accessories::MemoType(memo, "z"));
    EXPECT_EQ(memo.pos, 155);
  }
  // A blank under the cursor shows that the refused "z" was not stored either.
  EXPECT_EQ(accessories::MemoCursorChar(memo), ' ');
}

TEST(MemoTextTest, InsertPushesTheLastCharacterOut) {
  Memo memo = Typed(Alphabet(155));
  // The insert at cell 0 moves all 155 letters one cell right. The last letter, Y, would land on
  // cell 155 but is dropped, and that cell stays blank: "*", then 154 letters, then the space.
  memo.pos = 0;
  memo.insert = true;
  ASSERT_TRUE(accessories::MemoType(memo, "*"));
  accessories::MemoTrim(memo);
  EXPECT_EQ(memo.pos, 1);
  EXPECT_EQ(memo.text.substr(0, 156), "*" + Alphabet(154) + " ");
  // Overwriting replaces and pushes nothing.
  memo.insert = false;
  accessories::MemoType(memo, "#");
  accessories::MemoTrim(memo);
  EXPECT_EQ(memo.text.substr(0, 4), "*#BC");
  // Cells 153 to 155 still hold what the insert left there, so the overwrite moved nothing at the
  // far end.
  EXPECT_EQ(memo.text.substr(153, 3), "WX ");
}

TEST(MemoTextTest, AnExtendedKeyIsTypedAsItsTwoCharacters) {
  // The zero character is built by count, because a plain literal would end at it. The expected
  // strings below pass their length of 5 for the same reason.
  const std::string pg_up = std::string(1, '\0') + 'I';
  for (bool insert : {false, true}) {
    Memo memo = Typed("abc");
    memo.pos = 1;
    memo.insert = insert;
    accessories::MemoType(memo, pg_up);
    accessories::MemoTrim(memo);
    // The cursor advances by one cell although two characters were stored, so it stands on the I.
    // Overwriting swaps one cell, the b, for both characters and pushes c from cell 2 to cell 3;
    // inserting keeps the b as well.
    EXPECT_EQ(memo.pos, 2);
    EXPECT_EQ(memo.text.substr(0, 5), insert ? std::string("a\0Ibc", 5) : std::string("a\0Ic ", 5));
  }
}

TEST(MemoTextTest, BackspaceAndDelete) {
  Memo memo = Typed("abcdef");
  // Backspace takes the c before the cursor and steps back to 2. Delete then takes the d under the
  // cursor and stays there. Blanks fill in behind the text.
  memo.pos = 3;
  EXPECT_TRUE(accessories::MemoBackspace(memo));
  EXPECT_EQ(memo.pos, 2);
  EXPECT_EQ(memo.text.substr(0, 6), "abdef ");
  EXPECT_TRUE(accessories::MemoDelete(memo));
  EXPECT_EQ(memo.pos, 2);
  EXPECT_EQ(memo.text.substr(0, 6), "abef  ");
  // Text from the next lines moves up with it.
  Memo full = Typed(Alphabet(80));
  full.pos = 0;
  accessories::MemoDelete(full);
  accessories::MemoTrim(full);
  EXPECT_EQ(accessories::MemoLine(full, 2), Alphabet(80).substr(40, 39));
  memo.pos = 0;
  EXPECT_FALSE(accessories::MemoBackspace(memo));
  // Delete on a memo never drawn (right after opening) has nothing to do.
  Memo fresh;
  EXPECT_TRUE(accessories::MemoDelete(fresh));
  EXPECT_EQ(fresh.text, "");
}

TEST(MemoTextTest, CursorMoves) {
  using Move = bool (*)(Memo&);
  const struct {
    const char* what;
    Move move;
    int from, to;
    bool moved;
  } cases[] = {
      {"Left at 0", accessories::MemoLeft, 0, 0, false},
      {"Left", accessories::MemoLeft, 39, 38, true},
      {"Right", accessories::MemoRight, 154, 155, true},
      {"Right at 155", accessories::MemoRight, 155, 155, false},
      {"Up on line 1", accessories::MemoUp, 38, 38, false},
      {"Up", accessories::MemoUp, 39, 0, true},
      {"Up from 155", accessories::MemoUp, 155, 116, true},
      {"Down", accessories::MemoDown, 116, 155, true},
      {"Down on line 4", accessories::MemoDown, 117, 117, false},
      {"Down from line 3's end", accessories::MemoDown, 77, 116, true},
      {"Enter on line 1", accessories::MemoEnter, 0, 39, true},
      {"Enter at line 1's end", accessories::MemoEnter, 38, 39, true},
      {"Enter on line 2", accessories::MemoEnter, 39, 78, true},
      {"Enter at line 2's end", accessories::MemoEnter, 77, 78, true},
      {"Enter on line 3", accessories::MemoEnter, 100, 117, true},
      {"Enter on line 4", accessories::MemoEnter, 130, 117, true},
      {"Enter on the last cell", accessories::MemoEnter, 155, 117, true},
      {"Home", accessories::MemoHome, 100, 0, true},
  };
  for (const auto& c : cases) {
    Memo memo = Typed("x");
    memo.pos = c.from;
    EXPECT_EQ(c.move(memo), c.moved) << c.what;
    EXPECT_EQ(memo.pos, c.to) << c.what;
  }
}

TEST(MemoTextTest, EndGoesJustAfterTheLastNonBlank) {
  const struct {
    std::string text;
    int pos;
  } cases[] = {
      {"", 0},
      {std::string(155, ' '), 0},
      {std::string(39 + 9, ' ') + "j   ", 49},  // line 2, column 10: to column 11
      {"a b  ", 3},
      {Alphabet(155), 155},
  };
  for (const auto& c : cases) {
    Memo memo = Typed(c.text);
    // Starting from 7, which no case expects, proves that End set the position itself, even where
    // the answer is 0.
    memo.pos = 7;
    EXPECT_TRUE(accessories::MemoEnd(memo));
    EXPECT_EQ(memo.pos, c.pos) << c.text;
  }
}

TEST(MemoTextTest, ThePrintout) {
  // Right after opening: four empty lines and the empty line.
  EXPECT_EQ(accessories::MemoPrintout(Memo{}), "\r\n\r\n\r\n\r\n\r\n");
  Memo memo = Typed("Buy milk");
  const std::string blank(39, ' ');
  // Once text has been typed, lines print at their full width: 8 letters and 31 blanks make 39.
  // The memo never typed in prints its lines without padding.
  EXPECT_EQ(accessories::MemoPrintout(memo),
            "Buy milk" + std::string(31, ' ') + "\r\n" + blank + "\r\n" + blank + "\r\n" + blank + "\r\n\r\n");
  Memo full = Typed(Alphabet(155));
  std::string all = Alphabet(155) + " ";
  EXPECT_EQ(accessories::MemoPrintout(full), all.substr(0, 39) + "\r\n" + all.substr(39, 39) + "\r\n" +
                                                 all.substr(78, 39) + "\r\n" + all.substr(117, 39) + "\r\n\r\n");
}

}  // namespace
