// The quick memo screen driven by keys: its look, the labels, moving the
// window, leaving, and printing to the fake printer and to a file.
#include <gtest/gtest.h>

#include <cstdlib>

#include "accessories/accessories.h"
#include "app/features.h"
#include "platform/platform.h"
#include "tests/accessories/screen_cells.h"
#include "tests/support/fake_screen.h"
#include "tests/support/real_printer_platform.h"

namespace {

using accessories_test::Cells;

// Window 1 shows its first cell at screen row 7, column 20.
constexpr int kTop = 7, kLeft = 20;

class MemoTest : public testing_support::FakeScreenTest {
 protected:
  MemoTest() { SetUpWindows(); }

  // Runs a fresh memo on keys, where code 0 and the next character make one
  // extended key.
  Ended Memo(const std::string& keys) {
    for (size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] == '\0' && i + 1 < keys.size())
        fake_.Key(keys.substr(i++, 2));
      else
        fake_.Key(keys.substr(i, 1));
    }
    return RunFeature(accessories::QuickMemo);
  }
  // Line k of the memo (row k of the window) and the key line.
  std::string Line(int k, int top = kTop, int left = kLeft) const { return Cells(fake_, top + k - 1, left, 39); }
  std::string KeyLine() const { return Line(6); }
  // Attributes of a window row, two hex digits a cell.
  std::string Attrs(int row, int first, int last) const {
    std::string out;
    char hex[3];
    for (int col = first; col <= last; ++col) {
      std::snprintf(hex, sizeof hex, "%02X", fake_.AttrAt(kTop + row - 1, kLeft + col - 1));
      out += hex;
    }
    return out;
  }
  static std::string Run(const std::string& pair, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += pair;
    return out;
  }
};

TEST_F(MemoTest, TheOpenedMemo) {
  EXPECT_EQ(Memo(""), Ended::kScriptEnded);
  std::string window;
  for (int row = kTop - 1; row <= kTop + 6; ++row) window += Cells(fake_, row, kLeft - 1, 41) + "\n";
  EXPECT_EQ(window, R"(╔═══════════════════════════════════════╗
║                                       ║
║                                       ║
║                                       ║
║                                       ║
║───────────────────────────────────────║
║F10-Print  Esc-Exit  Tab-Crsor  Ins-Off║
╚═══════════════════════════════════════╝
)");
  EXPECT_EQ(Attrs(6, 1, 39), Run("0B", 3) + Run("0F", 6) + Run("0B", 5) + Run("0F", 5) + Run("0B", 5) + Run("0F", 6) +
                                 Run("0B", 5) + Run("0F", 4));
  EXPECT_EQ(Attrs(5, 1, 39), Run("0E", 39));
  EXPECT_EQ(fake_.AttrAt(kTop - 1, kLeft - 1), 0x0E);
  // The cursor cell, blue on white until the first redraw.
  EXPECT_EQ(Attrs(1, 1, 2), "F10E");
}

TEST_F(MemoTest, TypingAndTheCursorCell) {
  Memo("Hello\rWorld" + platform::Ext(platform::kUp));
  EXPECT_EQ(Line(1), "Hello" + std::string(34, ' '));
  EXPECT_EQ(Line(2), "World" + std::string(34, ' '));
  // The cursor, black on grey, on the cell above the end of "World".
  EXPECT_EQ(Attrs(1, 1, 7), Run("0B", 5) + "70" + "0B");
  EXPECT_EQ(Attrs(2, 1, 6), Run("0B", 6));
}

TEST_F(MemoTest, AFullMemoEndsOnTheLastCell) {
  std::string text;
  for (int i = 0; i < 160; ++i) text += static_cast<char>('a' + i % 26);
  Memo(text);
  EXPECT_EQ(Line(4), text.substr(117, 38) + " ");
  EXPECT_EQ(fake_.AttrAt(kTop + 3, kLeft + 38), 0x70);
  EXPECT_EQ(fake_.AttrAt(kTop + 3, kLeft + 37), 0x0B);
}

TEST_F(MemoTest, InsAndItsLabel) {
  Memo("ac" + platform::Ext(platform::kLeft) + platform::Ext(platform::kIns) + "b");
  EXPECT_EQ(Line(1).substr(0, 4), "abc ");
  EXPECT_EQ(KeyLine().substr(35), "-On ");
  EXPECT_EQ(Attrs(6, 36, 39), Run("0F", 4));
  // Each visit starts with it off.
  Memo(platform::Ext(platform::kIns) + platform::Ext(platform::kIns));
  EXPECT_EQ(KeyLine().substr(35), "-Off");
}

TEST_F(MemoTest, TabAndTheArrowsMoveTheWindowNotTheCursor) {
  const std::string left = platform::Ext(platform::kLeft), right = platform::Ext(platform::kRight),
                    up = platform::Ext(platform::kUp), down = platform::Ext(platform::kDown);
  std::string keys = "\t";
  for (int i = 0; i < 30; ++i) keys += left + up;
  Memo(keys);
  EXPECT_EQ(Cells(fake_, 1, 1, 2), "╔═");  // window at row 2, column 2
  EXPECT_EQ(Line(6, 2, 2).substr(24, 7), "-Move  ");

  keys = "\t";
  for (int i = 0; i < 50; ++i) keys += right + down;
  // At row 18, column 40, the cursor still at the start; then Tab again
  // and the arrows move the cursor.
  Memo(keys + "x\t" + right + "y");
  EXPECT_EQ(Cells(fake_, 17, 39, 2), "╔═");
  EXPECT_EQ(Line(1, 18, 40), "x y" + std::string(36, ' '));
  EXPECT_EQ(Line(6, 18, 40).substr(24, 7), "-Crsor ");
}

TEST_F(MemoTest, EscapeDropsTheMemo) {
  EXPECT_EQ(Memo("Keep me?\x1B"), Ended::kMainLoop);
  EXPECT_EQ(Memo(""), Ended::kScriptEnded);
  EXPECT_EQ(Line(1), std::string(39, ' '));
  EXPECT_EQ(KeyLine(), "F10-Print  Esc-Exit  Tab-Crsor  Ins-Off");
}

TEST_F(MemoTest, F10PrintsTheFourLinesAndAnEmptyOne) {
  const std::string f10 = platform::Ext(platform::kF10);
  // Right after opening the memo has no text yet: five empty lines.
  Memo(f10);
  EXPECT_EQ(fake_.printer.printed, "\r\n\r\n\r\n\r\n\r\n");
  fake_.printer = platform::FakePrinter{};
  std::string before;
  fake_.before_key = [&](const std::string& key) {
    if (key == f10) before = fake_.ScreenText();
  };
  Memo("Buy milk\r\r\rand bread" + f10);
  const std::string blank(39, ' ');
  EXPECT_EQ(fake_.printer.printed, "Buy milk" + std::string(31, ' ') + "\r\n" + blank + "\r\n" + blank + "\r\n" +
                                       "and bread" + std::string(30, ' ') + "\r\n\r\n");
  EXPECT_EQ(fake_.printer.jobs, 1);
  EXPECT_EQ(fake_.ScreenText(), before);
}

TEST_F(MemoTest, APrinterFailureLeavesTheMemoAsItWas) {
  fake_.printer.fail_on_write = 1;
  const std::string f10 = platform::Ext(platform::kF10);
  std::string before;
  double start = 0;
  fake_.before_key = [&](const std::string& key) {
    if (key != f10) return;
    before = fake_.ScreenText();
    start = fake_.ElapsedMs();
  };
  Memo("note" + f10);
  EXPECT_EQ(fake_.ScreenText(), before);
  EXPECT_NEAR(fake_.ElapsedMs() - start, 2000 * 25 / 31.5, 1.0);
  EXPECT_EQ(fake_.printer.printed, "");
}

// The Linux printer behind the memo, aimed by RINGLORE_PRINTER.
class MemoToLinuxPrinterTest : public MemoTest {
 protected:
  MemoToLinuxPrinterTest() : real_(fake_) { platform::SetCurrent(&real_); }
  ~MemoToLinuxPrinterTest() override { ::unsetenv("RINGLORE_PRINTER"); }
  testing_support::RealPrinterPlatform real_;
};

TEST_F(MemoToLinuxPrinterTest, PrintingToAFile) {
  ::setenv("RINGLORE_PRINTER", "memo.prn", 1);
  Memo("Call Ann" + platform::Ext(platform::kF10));
  EXPECT_EQ(dir_.Read("memo.prn"), "Call Ann" + std::string(31, ' ') + "\r\n" + std::string(39, ' ') + "\r\n" +
                                       std::string(39, ' ') + "\r\n" + std::string(39, ' ') + "\r\n\r\n");
}

TEST_F(MemoToLinuxPrinterTest, ThePrinterFailureMessage) {
  ::setenv("RINGLORE_PRINTER", "/dev/full", 1);
  std::string shown;
  int attr = 0;
  real_.on_sleep = [&](double) {
    shown = KeyLine();
    attr = fake_.AttrAt(kTop + 5, kLeft);
  };
  Memo("x" + platform::Ext(platform::kF10));
  EXPECT_EQ(shown, " The Printer Is Not Ready!  Try Again. ");
  EXPECT_EQ(attr, 0x0C);
  EXPECT_EQ(KeyLine(), "F10-Print  Esc-Exit  Tab-Crsor  Ins-Off");
  EXPECT_EQ(Line(1), "x" + std::string(38, ' '));
}

}  // namespace
