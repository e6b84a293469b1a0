// The bytes the terminal gets for a change of video memory: combined colour
// sequences, the cheapest way past unchanged cells, erased blank runs, the
// terminal's own strings where its colours are not the standard ones, and
// the cursor's visibility and shape.
#include "platform/linux/cell_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::CellWriter;
using platform::CursorShape;
using platform::TerminalStrings;
using platform::VideoMemory;

constexpr CursorShape kHidden{};

bool StartsWith(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }

VideoMemory Filled(char ch, uint8_t attr) {
  VideoMemory video;
  video.fill({static_cast<uint8_t>(ch), attr});
  return video;
}

void Put(VideoMemory& video, int row, int col, const std::string& text, uint8_t attr) {
  for (size_t i = 0; i < text.size(); ++i)
    video[row * platform::kVideoCols + col + static_cast<int>(i)] = {static_cast<uint8_t>(text[i]), attr};
}

// A writer that has drawn before with the cursor hidden.
struct Drawn {
  explicit Drawn(const VideoMemory& start, TerminalStrings strings = platform::EcmaTerminalStrings())
      : writer(std::move(strings)), video(start) {
    writer.Update(video, kHidden);
  }
  std::string Update(const CursorShape& cursor = kHidden) { return writer.Update(video, cursor); }
  CellWriter writer;
  VideoMemory video;
};

TEST(CellWriterTest, TheFirstUpdateDrawsAllAndAnUnchangedScreenSendsNothing) {
  CellWriter writer(platform::EcmaTerminalStrings());
  VideoMemory video = Filled('x', 0x07);
  Put(video, 0, 0, "\xC9", 0x1E);  // a frame corner, in UTF-8
  std::string first = writer.Update(video, kHidden);
  EXPECT_TRUE(StartsWith(first, "\x1b[1;1H\x1b[0;93;44m\xE2\x95\x94\x1b[37;40mx")) << first;
  EXPECT_NE(first.find(std::string(79, 'x')), std::string::npos);
  EXPECT_EQ(writer.Update(video, kHidden), "");
  // Forgotten (the screen was cleared): all again, modes too.
  writer.Forget();
  EXPECT_EQ(writer.Update(video, kHidden), first);
}

TEST(CellWriterTest, AColourChangeIsOneSequenceOfWhatChanged) {
  struct Case {
    int colors;
    uint8_t from, to;
    std::string sgr;
  };
  const Case cases[] = {
      {256, 0x07, 0x0E, "\x1b[93m"},                                   // foreground only
      {256, 0x07, 0x17, "\x1b[44m"},                                   // background only
      {256, 0x07, 0x70, "\x1b[30;47m"},                                // both
      {256, 0x07, 0x87, "\x1b[5m"},                                    // blink on
      {256, 0x87, 0x07, "\x1b[0;37;40m"},                              // an attribute going off starts from the reset
      {8, 0x07, 0x0E, "\x1b[1;33m"},                                   // eight colours: bright is bold
      {8, 0x0E, 0x06, "\x1b[0;33;40m"},   {0, 0x07, 0x70, "\x1b[7m"},  // no colours: dark on light is reverse
      {0, 0x07, 0x0F, "\x1b[1m"},
  };
  for (const Case& c : cases) {
    TerminalStrings strings = platform::EcmaTerminalStrings();
    strings.colors = c.colors;
    Drawn d(Filled('.', c.from), strings);
    Put(d.video, 3, 5, "y", c.to);
    EXPECT_EQ(d.Update(), "\x1b[4;6H" + c.sgr + "y") << c.colors << " " << int{c.from} << " " << int{c.to};
  }
}

TEST(CellWriterTest, ATerminalWithOtherColourStringsGetsThemAfterAReset) {
  TerminalStrings strings = platform::EcmaTerminalStrings();
  strings.ecma_sgr = false;
  strings.colors = 16;
  for (int i = 0; i < 16; ++i) {
    strings.setaf[i] = "<f" + std::to_string(i) + ">";
    strings.setab[i] = "<b" + std::to_string(i) + ">";
  }
  strings.sgr0 = "<0>";
  strings.blink = "<blink>";
  Drawn d(Filled('.', 0x07), strings);
  Put(d.video, 0, 10, "ab", 0x8E);
  Put(d.video, 0, 12, "c", 0x07);
  EXPECT_EQ(d.Update(), "\x1b[1;11H<0><blink><f11><b0>ab<0><f7><b0>c");
}

TEST(CellWriterTest, UnchangedCellsArePassedTheCheapestWay) {
  struct Case {
    std::string what;
    int second_col;
    std::string bytes;
  };
  const Case cases[] = {
      {"a short gap is written again", 2, "\x1b[1;1Ha.b"},
      {"a longer gap is moved over", 30, "\x1b[1;1Ha\x1b[29Cb"},
  };
  for (const Case& c : cases) {
    Drawn d(Filled('.', 0x07));
    Put(d.video, 0, 0, "a", 0x07);
    Put(d.video, 0, c.second_col, "b", 0x07);
    EXPECT_EQ(d.Update(), c.bytes) << c.what;
  }
  // A gap in another colour costs its sequences: a move is cheaper. The
  // cursor is still on the row, so a column is all it needs first.
  Drawn d(Filled('.', 0x07));
  Put(d.video, 0, 1, "|", 0x0E);
  d.Update();
  Put(d.video, 0, 0, "a", 0x70);
  Put(d.video, 0, 2, "b", 0x70);
  EXPECT_EQ(d.Update(), "\x1b[1G\x1b[30;47ma\x1b[1Cb");
}

TEST(CellWriterTest, RunsOfBlanksAreErasedWhereTheTerminalErasesInItsColour) {
  Drawn to_end(Filled('x', 0x07));
  Put(to_end.video, 2, 10, std::string(70, ' '), 0x70);
  EXPECT_EQ(to_end.Update(), "\x1b[3;11H\x1b[30;47m\x1b[K");

  Drawn middle(Filled('x', 0x07));
  Put(middle.video, 2, 0, std::string(40, ' '), 0x07);
  EXPECT_EQ(middle.Update(), "\x1b[3;1H\x1b[40X");

  TerminalStrings no_bce = platform::EcmaTerminalStrings();
  no_bce.bce = false;
  Drawn plain(Filled('x', 0x07), no_bce);
  Put(plain.video, 2, 0, std::string(40, ' '), 0x07);
  EXPECT_EQ(plain.Update(), "\x1b[3;1H" + std::string(40, ' '));
}

TEST(CellWriterTest, TheBottomRightCellIsLeftAloneWhereWritingItWouldScroll) {
  TerminalStrings wraps = platform::EcmaTerminalStrings();
  wraps.last_column_stays = false;
  Drawn d(Filled('.', 0x07), wraps);
  Put(d.video, 24, 78, "ab", 0x07);
  EXPECT_EQ(d.Update(), "\x1b[79Ga");  // the cursor stayed on the last row
}

TEST(CellWriterTest, TheBottomRightCellIsPushedIntoPlaceWhereTheTerminalInsertsCharacters) {
  TerminalStrings wraps = platform::EcmaTerminalStrings();
  wraps.last_column_stays = false;
  wraps.insert_blank = "\x1b[@";
  Drawn d(Filled('.', 0x07), wraps);
  Put(d.video, 24, 78, "ab", 0x07);
  // b goes one to the left, a blank is inserted before it, a fills the
  // blank: b ends in the last cell and nothing scrolls.
  EXPECT_EQ(d.Update(), "\x1b[79Ga\x1b[79Gb\x1b[79G\x1b[@a");
  // The last cell alone changes the cell before it again, in its colour.
  Put(d.video, 24, 79, "c", 0x1E);
  EXPECT_EQ(d.Update(), "\x1b[79G\x1b[93;44mc\x1b[79G\x1b[@\x1b[37;40ma");
}

TEST(CellWriterTest, ACursorTheTerminalCannotHideRestsWhereItIsPut) {
  TerminalStrings no_civis = platform::EcmaTerminalStrings();
  no_civis.civis = "";
  const CursorShape rest{.visible = false, .row = 5, .col = 1};
  Drawn d(Filled('.', 0x07), no_civis);
  d.Update(rest);
  Put(d.video, 24, 10, "12:00", 0x07);  // the clock changes at the bottom
  EXPECT_EQ(d.Update(rest), "\x1b[25;11H12:00\x1b[6;2H");
  EXPECT_EQ(d.Update(rest), "");
  // Where the terminal hides its cursor, it is not moved for nothing.
  Drawn hides(Filled('.', 0x07));
  hides.Update(rest);
  Put(hides.video, 24, 10, "12:00", 0x07);
  EXPECT_EQ(hides.Update(rest), "\x1b[25;11H12:00");
}

TEST(CellWriterTest, TheCursorShowsItsModeAndVisibilityApart) {
  const CursorShape underline{.visible = true, .row = 4, .col = 9, .lines = 1};
  const CursorShape block{.visible = true, .row = 4, .col = 9, .lines = 3};
  const std::string cnorm = "\x1b[?12l\x1b[?25h", civis = "\x1b[?25l";
  struct Case {
    std::string what;
    bool ss;
    CursorShape from, to;
    std::string bytes;
  };
  const Case cases[] = {
      {"shown as an underline", true, kHidden, underline, "\x1b[5;10H" + cnorm + "\x1b[4 q"},
      {"shown as a block", true, kHidden, block, "\x1b[5;10H" + cnorm + "\x1b[2 q"},
      {"underline to block", true, underline, block, "\x1b[2 q"},
      {"hidden", true, block, kHidden, civis},
      {"moved only", true, block, {.visible = true, .row = 4, .col = 12, .lines = 3}, "\x1b[3C"},
      // Without DECSCUSR: cnorm shows it, cvvis after it makes it stand out.
      {"no shapes: block", false, kHidden, block, "\x1b[5;10H" + cnorm + "\x1b[?12;25h"},
      {"no shapes: block to underline", false, block, underline, cnorm},
  };
  for (const Case& c : cases) {
    TerminalStrings strings = platform::EcmaTerminalStrings();
    if (!c.ss) strings.ss = nullptr;
    Drawn d(Filled('.', 0x07), strings);
    d.Update(c.from);
    EXPECT_EQ(d.Update(c.to), c.bytes) << c.what;
  }
}

TEST(CellWriterTest, ReleaseGivesBackTheTerminalsOwnCursorAndAttributes) {
  Drawn d(Filled('.', 0x1E));
  d.Update({.visible = true, .row = 0, .col = 0, .lines = 3});
  EXPECT_EQ(d.writer.Release(), "\x1b[2 q\x1b[?25l\x1b(B\x1b[m");
  // Nothing is assumed afterwards.
  std::string again = d.Update();
  EXPECT_TRUE(StartsWith(again, "\x1b[1;1H\x1b[0;93;44m.")) << again;
  EXPECT_EQ(d.writer.Release(), "\x1b[?25l\x1b(B\x1b[m");
}

}  // namespace
