// The line editor against the fake keyboard: edits, field limits, the
// sideways view and the insert flag.
#include "window/winput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/run_options.h"
#include "platform/platform.h"
#include "tests/support/fake_screen.h"
#include "window/dialog.h"
#include "window/win.h"

namespace {

using platform::Ext;
using Keys = std::vector<std::string>;

// A key is a string here because WinInput hands the key that ended the input back as one; the
// tests compare key_ with these same constants.
const std::string kEnter = "\r", kEsc = "\x1B", kTab = "\t", kBack = "\b";
const std::string kHome = Ext(platform::kHome), kEnd = Ext(platform::kEnd), kLeft = Ext(platform::kLeft),
                  kRight = Ext(platform::kRight), kDel = Ext(platform::kDel), kIns = Ext(platform::kIns);
// A control character is its letter's place in the alphabet: V is the 22nd letter, 0x16. The
// editor takes S as Left, D as Right and G as Del.
const std::string kCtrlV = "\x16", kCtrlS = "\x13", kCtrlD = "\x04", kCtrlG = "\x07";

// Each character of text one key.
Keys Chars(const std::string& text) {
  Keys keys;
  for (char c : text) keys.emplace_back(1, c);
  return keys;
}

// Lets a script mix typed text with single named keys: Join({Chars("ab"), {kEnter}}) gives the
// three keys a, b and Enter, in that order.
Keys Join(std::initializer_list<Keys> parts) {
  Keys all;
  for (const Keys& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Each test queues its keys through Run, which edits text_ in place and stores the ending key in
// key_. The members keep their values from one Run to the next, so a test with several runs sets
// text_ again before each.
class WinInputTest : public testing_support::FakeScreenTest {
 protected:
  // The field lies at row 5, columns 24 to 40. Tests that read the screen rely on this: RowText
  // counts from 0, so substr(23, 17) is exactly the view.
  WinInputTest() {
    SetUpWindows();
    OpenField(5, 24, 17);
  }

  // A frameless one-row field window, like the directory's edit fields.
  void OpenField(int row, int col, int width) {
    window::State.DlgWindow = 3;
    window::State.DlgRow = row;
    window::State.DlgCol = col;
    window::State.DlgWidth = width;
    window::State.DlgHeight = 1;
    // Frame colour 0 makes OpenDialog take the frame off again. OpenDialog also clears the window
    // and puts its cursor at column 1, which is where the editor's field then begins.
    window::State.DlgFrameColor = 0;
    window::State.DlgTextColor = 15;
    window::OpenDialog();
    window::ScreenUpdate();
  }

  // Runs the editor on window 3 with the directory's end keys.
  void Run(const Keys& keys, int max_length, const std::string& allowed = core::EditableChars(),
           const std::string& end_scans = std::string(1, '\0')) {
    // The whole script is queued before the editor starts, because WinInput comes back only after
    // an end key. The keys must therefore include Enter, Tab, Escape or one of end_scans.
    for (const auto& k : keys) fake_.Key(k);
    window::WinInput(3, allowed, "\r\t\x1B", end_scans, max_length, start_, text_, key_);
  }

  // The first buffer column shown in the view, counted from 1, so 1 means not scrolled. The row is
  // dropped, as the field has only one.
  int OriginCol() {
    int row = 0, col = 0;
    window::WinGetOrigin(3, row, col);
    return col;
  }
  int CursorCol() {
    int row = 0, col = 0;
    window::WinGetLocate(3, row, col);
    return col;
  }

  std::string text_;
  // A value no key has, so a first run that failed to store its ending key would show.
  std::string key_ = "unset";
  int start_ = 0;
};

struct EditCase {
  const char* what;
  std::string text;
  int max_length;
  Keys keys;
  bool insert;  // the keyboard's insert flag at the start
  std::string want_text;
  std::string want_key;
};

// start_ stays 0 throughout, so each case begins with the cursor before the first character; a
// case that works at the end sends End first.
TEST_F(WinInputTest, EditsAsTheKeysSay) {
  // The field begins at column 1, so the room up to column 79 is 79 characters: all of long79
  // fits, and the b and c typed after it are refused.
  const std::string long79(79, 'a');
  const EditCase cases[] = {
      {"typing into an empty field", "", 21, Join({Chars("Smith"), {kEnter}}), true, "Smith", kEnter},
      {"Escape and Tab end the input too", "x", 21, {kEsc}, true, "x", kEsc},
      {"Tab ends the input", "x", 21, {kTab}, true, "x", kTab},
      {"a text longer than the field is cut first", "abcdefghij", 5, {kEnter}, true, "abcde", kEnter},
      {"max length 0 gives the room up to column 79", "", 0, Join({Chars(long79 + "bc"), {kEnter}}), true, long79,
       kEnter},
      {"insert in the middle", "ac", 21, {kHome, kRight, "b", kEnter}, true, "abc", kEnter},
      {"overwrite in the middle", "abc", 21, {kHome, kRight, "X", kEnter}, false, "aXc", kEnter},
      {"overwrite at the end appends", "ab", 21, {kEnd, "c", kEnter}, false, "abc", kEnter},
      {"a full field takes nothing in insert mode", "abc", 3, {kHome, "X", kEnter}, true, "abc", kEnter},
      {"a full field takes nothing in overwrite mode", "abc", 3, {kHome, "X", kEnter}, false, "abc", kEnter},
      {"after a delete a full field takes one again", "abc", 3, {kHome, kDel, "X", "Y", kEnter}, true, "Xbc", kEnter},
      {"Backspace at position 0 does nothing", "abc", 21, {kBack, kEnter}, true, "abc", kEnter},
      {"Backspace removes the character before the cursor",
       "abc",
       21,
       {kEnd, kLeft, kBack, kEnter},
       true,
       "ac",
       kEnter},
      {"Backspace at the end", "abc", 21, {kEnd, kBack, kBack, "Z", kEnter}, true, "aZ", kEnter},
      {"Del at the end does nothing", "abc", 21, {kEnd, kDel, kEnter}, true, "abc", kEnter},
      {"Del on an empty text does nothing", "", 21, {kDel, kBack, kEnter}, true, "", kEnter},
      {"Del removes the character under the cursor", "abc", 21, {kRight, kDel, kEnter}, true, "ac", kEnter},
      {"Ctrl-D, Ctrl-S and Ctrl-G", "abcd", 21, {kCtrlD, kCtrlD, kCtrlS, kCtrlG, kEnter}, true, "acd", kEnter},
      {"moves stop at either end", "ab", 21, {kLeft, "1", kEnd, kRight, "2", kEnter}, true, "1ab2", kEnter},
      {"the double quote and control characters are refused",
       "",
       21,
       {"\"", "a", "\x01", "\n", "b", kEnter},
       true,
       "ab",
       kEnter},
      {"other extended keys are ignored", "ab", 21, {Ext(72), Ext(59), "c", kEnter}, true, "cab", kEnter},
      {"Ins toggles the mode before the editor sees it", "abc", 21, {kIns, "X", kEnter}, true, "Xbc", kEnter},
      {"Ctrl-V toggles the mode", "abc", 21, {kCtrlV, "X", kCtrlV, "Y", kEnter}, false, "XYbc", kEnter},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Reopening puts the window's cursor back at column 1. Without it the next field would begin
    // where the previous case left the cursor, with less room to its right.
    OpenField(5, 2, 21);
    fake_.SetInsertMode(c.insert);
    text_ = c.text;
    Run(c.keys, c.max_length);
    EXPECT_EQ(text_, c.want_text);
    EXPECT_EQ(key_, c.want_key);
    // No key may be left over: the editor has to read up to the last key of the script and stop
    // there, not at an earlier one.
    EXPECT_TRUE(fake_.ScriptDone());
  }
}

// The caller says where the cursor starts: at the start, inside the text,
// behind it; a start past the text is behind it.
TEST_F(WinInputTest, TheCursorStartsWhereTheCallerSays) {
  struct Case {
    int start;
    std::string text;
  } cases[] = {{0, "Xabc"}, {2, "abXc"}, {3, "abcX"}, {window::kAtTextEnd, "abcX"}};
  for (const Case& c : cases) {
    text_ = "abc";
    start_ = c.start;
    fake_.SetInsertMode(true);
    Run({"X", "\r"}, 10);
    EXPECT_EQ(text_, c.text) << c.start;
  }
}

// The blank is 0x20, so 0x1F just below it is refused, while the double quote, which the usual set
// refuses, and 0xDB are taken.
TEST_F(WinInputTest, EmptyAllowedSetTakesEveryCharacterFromTheBlankUp) {
  text_ = "";
  Run({"\"", "\xDB", "\x1F", kEnter}, 21, "");
  EXPECT_EQ(text_, "\"\xDB");
}

// Column 80 lies past the last usable column, 79. The editor must leave text and key as they were
// and read nothing, so the queued keys are still there afterwards.
TEST_F(WinInputTest, NoRoomRightOfTheCursorReturnsAtOnce) {
  window::WinLocate(3, 1, 80);
  text_ = "kept";
  key_ = "old";
  fake_.Keys("abc\r");
  window::WinInput(3, "", "\r", std::string(1, '\0'), 10, 0, text_, key_);
  EXPECT_EQ(text_, "kept");
  EXPECT_EQ(key_, "old");
  EXPECT_FALSE(fake_.ScriptDone());
}

// From column 70 to column 79 there is room for ten characters. That is less than the maximum of
// 30, so A and B are refused.
TEST_F(WinInputTest, RoomRightOfTheCursorLimitsALongerMaximum) {
  window::WinLocate(3, 1, 70);
  text_ = "";
  Run(Join({Chars("0123456789AB"), {kEnter}}), 30);
  EXPECT_EQ(text_, "0123456789");
}

// With Left among the end scan codes the key ends the input and moves nothing. The second run
// shows that each character of the set counts as a scan code of its own.
TEST_F(WinInputTest, EndScanCodeWinsOverItsEditingMeaning) {
  text_ = "abc";
  Run({kRight, kRight, kLeft}, 21, core::EditableChars(), std::string(1, char(platform::kLeft)));
  EXPECT_EQ(key_, kLeft);
  EXPECT_EQ(CursorCol(), 3);  // still behind the second character: Left did not move
  text_ = "abc";
  Run({Ext(platform::kF1)}, 21, core::EditableChars(), "\x3B\x44");
  EXPECT_EQ(key_, Ext(platform::kF1));
}

// The number field: 30 characters in a 17-column view.
TEST_F(WinInputTest, LongFieldScrollsSidewaysOneColumnAtATime) {
  std::vector<int> origins;
  // The hook runs before each key is delivered, so every entry shows the view as the preceding key
  // left it.
  fake_.before_key = [&](const std::string&) { origins.push_back(OriginCol()); };
  text_ = "";
  Keys keys = Chars("123456789012345678901234567890");
  keys.push_back(kHome);
  keys.push_back(kEnter);
  Run(keys, 30);
  // Thirty digits, Home and Enter make 32 entries. This is an ASSERT because the checks below
  // index up to origins[31]. Before key 18, for example, the cursor is at column 18 and the view
  // starts at column 2.
  ASSERT_EQ(origins.size(), 32u);
  // Before key n the cursor stands at column n: visible from origin 1 up to
  // column 17, then the view follows one column a key.
  for (int n = 1; n <= 31; ++n) EXPECT_EQ(origins[n - 1], n <= 17 ? 1 : n - 16) << "before key " << n;
  EXPECT_EQ(origins[31], 1);  // Home scrolled back
  EXPECT_EQ(text_, "123456789012345678901234567890");
}

TEST_F(WinInputTest, ScrolledViewShowsTheTextAroundTheCursor) {
  text_ = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
  Keys back(15, kLeft);
  Run(Join({{kEnd}, back, {kEnter}}), 30);
  // At the end the cursor stood at column 31, so columns 15 to 31 were
  // shown; fifteen Lefts bring it to column 16, still inside the view, and
  // the view stays so after the return.
  EXPECT_EQ(OriginCol(), 15);
  // O is the 15th letter. Column 31 is the empty place behind the 30 characters, hence the blank
  // at the end.
  EXPECT_EQ(fake_.RowText(5).substr(23, 17), "OPQRSTUVWXYZ0123 ");
  // Going on left past the view's first column scrolls it back.
  window::WinLocate(3, 1, 1);
  // The cursor was left at column 16 and the next field would begin there, so it was set back
  // first. Twenty Lefts from column 31 reach column 11, four columns before the old view, and the
  // view follows to 11.
  Run(Join({{kEnd}, Keys(20, kLeft), {kEnter}}), 30);
  EXPECT_EQ(OriginCol(), 11);
  EXPECT_EQ(fake_.RowText(5).substr(23, 17), "KLMNOPQRSTUVWXYZ0");
}

TEST_F(WinInputTest, CursorShowsTheModeAndIsRestored) {
  window::WinCursor(3, 0);
  std::vector<int> lines;
  fake_.before_key = [&](const std::string&) { lines.push_back(fake_.Cursor().visible ? fake_.Cursor().lines : 0); };
  fake_.SetInsertMode(true);
  text_ = "";
  Run({"a", kIns, "b", kCtrlV, kEnter}, 21);
  // Three lines stand for insert and one for overwrite. Each entry is taken before its key acts,
  // so the change made by Ins shows only at the "b", and that of Ctrl-V only at Enter.
  EXPECT_EQ(lines, (std::vector<int>{3, 3, 1, 1, 3}));
  int after = -1;
  window::WinGetCursor(3, after);
  // The window had its cursor switched off before the call, and size 0 must come back, not the
  // size of the last mode.
  EXPECT_EQ(after, 0);
  EXPECT_FALSE(fake_.Cursor().visible);
}

// Ins and Ctrl-V both change the keyboard's own flag. An odd number of toggles would leave it
// reversed, so the cases mix both keys in odd and even numbers.
TEST_F(WinInputTest, InsertFlagIsPutBackOnReturn) {
  struct Case {
    bool start;
    Keys toggles;
  } cases[] = {
      {false, {}},
      {false, {kIns}},
      {true, {kIns}},
      {false, {kCtrlV}},
      {true, {kIns, kCtrlV, kIns}},
      {false, {kCtrlV, kCtrlV, kIns, kIns, kCtrlV}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "start " << c.start << ", " << c.toggles.size() << " toggles");
    fake_.SetInsertMode(c.start);
    text_ = "";
    Run(Join({c.toggles, {"a", kEnter}}), 21);
    EXPECT_EQ(fake_.InsertMode(), c.start);
  }
}

TEST_F(WinInputTest, EditedTextStaysInTheWindowOnTop) {
  OpenField(6, 42, 38);
  window::WinToTop(1);  // another window above it
  text_ = "old notes";
  Run({kEnd, kBack, kBack, kBack, kBack, kBack, "x", kEnter}, 38);
  EXPECT_EQ(text_, "old x");
  int top = -1;
  window::WinGetTop(top);
  // Window 1 was raised above the field beforehand, so the editor itself must have brought window
  // 3 back to the top.
  EXPECT_EQ(top, 3);
  // Five Backspaces turn "old notes" into "old " before the x. The blanks behind it show that the
  // removed characters are wiped from the screen too.
  EXPECT_EQ(fake_.RowText(6).substr(41, 10), "old x     ");
  EXPECT_EQ(fake_.AttrAt(6, 42), 0x0F);
}

}  // namespace
