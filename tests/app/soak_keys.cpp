/*
 * Classifies the fake platform's screen and draws the next random key from a weight table for that
 * screen. Building a View copies the visible characters and settles the screen kind;
 * KeyChooser::Choose then takes that View, decides on a pause, and picks either a key from the
 * whole keyboard or one by ForScreen's weights. All draws come from the one generator, so a seed
 * repeats its keys only while the same views arrive in the same order. KeyName works apart from
 * this, turning key texts back into words for reports.
 */
#include "tests/app/soak_keys.h"

#include <cstdio>

namespace soak {
namespace {

using platform::Ext;

// Row and column count from 1, as on the screen: row 4, column 23 is index 3 * 80 + 22 = 262. The
// result is unsigned so that line-drawing codes above 0x7F compare equal to constants such as
// 0xBA.
unsigned char At(const std::string& cells, int row, int col) {
  return static_cast<unsigned char>(cells[static_cast<size_t>((row - 1) * platform::kVideoCols + col - 1)]);
}

// The main screen with no dialog over it: the frame of the list is whole.
bool MainScreenBare(const std::string& cells) {
  // Samples the vertical lines of the list on rows 4 to 17: double at columns 1 and 80, single at
  // 23 and 41. A dialog that covers even one of these cells makes the answer false.
  for (int r = 4; r <= 17; ++r)
    if (At(cells, r, 1) != 0xBA || At(cells, r, 23) != 0xB3 || At(cells, r, 41) != 0xB3 || At(cells, r, 80) != 0xBA)
      return false;
  return At(cells, 18, 23) == 0xC1 && At(cells, 19, 2) == 0x18;
}

// " PRESS x TO CONTINUE": the letter, or 0.
char ContinueLetter(const std::string& cells) {
  // Only the first "PRESS " counts. It takes 6 characters, the letter 1 and " TO CONTINUE" 12, so
  // 19 must fit before the end of the cells; the letter is at offset 6 and the rest starts at 7.
  size_t at = cells.find("PRESS ");
  if (at == std::string::npos || at + 19 > cells.size() || cells.compare(at + 7, 12, " TO CONTINUE") != 0) return 0;
  return cells[at + 6];
}

struct Mark {
  Screen screen;
  const char* text;
};
// Searched from the top, and the first text found wins, so a text that can also show on another
// listed screen must stand below that screen's own. The opening, line editor, main and other kinds
// have no entry because View settles them without a text.
constexpr Mark kMarks[] = {
    {Screen::kFind, "Type The Letters To Search For"},
    {Screen::kDelete, "Are You Sure You Want To Delete"},
    {Screen::kSetupMenu, "SETUP MENU"},
    {Screen::kCalculator, "N(RND#)"},
    {Screen::kAreaCodes, "or province you are searching for"},
    {Screen::kTimeZones, "the city name you are searching for"},
    {Screen::kHangman, "HANGMAN"},
    {Screen::kCalendar, "Next Month"},
    {Screen::kKeypad, "Dial With Prefix"},
    {Screen::kReadyToDial, "Ready to Dial"},
    {Screen::kDialing, "Now Dialing"},
    {Screen::kMemo, "F10-Print  Esc-Exit"},
    {Screen::kPrint, "To Print The Phone Directory"},
};

const std::string kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
const std::string kDigits = "0123456789";
const std::string kPrintable = [] {
  std::string s;
  for (int c = 32; c < 127; ++c) s += static_cast<char>(c);
  return s;
}();
const std::string kMainLetters = "MCATQGXVENSZFPHDmcatqgxvenszfphd";

const std::string kEnter = "\r", kEsc = "\x1B", kTab = "\t", kBackspace = "\b";

// Up and down come first, so Arrow(Below(2)) moves only vertically while Below(4) gives all four
// directions.
std::string Arrow(int n) {
  static const int scans[] = {platform::kUp, platform::kDown, platform::kLeft, platform::kRight};
  return Ext(scans[n % 4]);
}

// The page keys come before Home and End, so PageKey(Below(2)) gives only PgUp or PgDn.
std::string PageKey(int n) {
  static const int scans[] = {platform::kPgUp, platform::kPgDn, platform::kHome, platform::kEnd};
  return Ext(scans[n % 4]);
}

std::string EditingKey(int n) {
  static const int scans[] = {platform::kLeft, platform::kRight, platform::kHome,
                              platform::kEnd,  platform::kDel,   platform::kIns};
  return Ext(scans[n % 6]);
}

}  // namespace

View::View(platform::FakePlatform& fake) : cursor(fake.Cursor().visible) {
  const platform::VideoMemory& video = fake.Video();
  cells.reserve(platform::kVisibleRows * platform::kVideoCols);
  for (int i = 0; i < platform::kVisibleRows * platform::kVideoCols; ++i) cells += static_cast<char>(video[i].ch);
  // The order of the tests matters. The opening prompt is looked for first, whatever the cursor
  // does; then a visible cursor means a line editor field, even inside a dialog that has a mark of
  // its own.
  opening_letter = ContinueLetter(cells);
  if (opening_letter != 0) {
    screen = Screen::kOpening;
  } else if (cursor) {
    screen = Screen::kLineEditor;
  } else {
    // The frame only gives a first guess. A mark found below overrides it, so a dialog that leaves
    // the sampled frame cells uncovered is still recognised.
    screen = MainScreenBare(cells) ? Screen::kMain : Screen::kOther;
    for (const Mark& m : kMarks) {
      if (cells.find(m.text) != std::string::npos) {
        screen = m.screen;
        break;
      }
    }
  }
}

const char* ScreenName(Screen screen) {
  // Indexed by the enum's value, so the names must stay in the order of Screen, and a new kind
  // needs its name at the same place.
  static const char* const names[kScreenKinds] = {"opening",    "line editor", "main screen",   "find",       "delete",
                                                  "setup menu", "calculator",  "area codes",    "time zones", "hangman",
                                                  "calendar",   "keypad",      "ready to dial", "dialing",    "memo",
                                                  "print",      "other"};
  return names[static_cast<int>(screen)];
}

bool KeyChooser::Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
// Gives 0 to n - 1; n must be at least 1, so OneOf needs a string that is not empty.
int KeyChooser::Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
std::string KeyChooser::OneOf(const std::string& chars) {
  return std::string(1, chars[static_cast<size_t>(Below(static_cast<int>(chars.size())))]);
}

// Any key text the keyboard can give: a character 1 to 255 or an extended
// key with any scan code.
std::string KeyChooser::AnyKey() {
  // Starts at 1 because a leading zero byte marks an extended key.
  if (Chance(0.5)) return std::string(1, static_cast<char>(1 + Below(255)));
  return Ext(1 + Below(140));
}

NextKey KeyChooser::Choose(const View& view) {
  NextKey next;
  // Now and then time passes: the row 25 clock, the dialer's hang-up wait.
  if (Chance(view.screen == Screen::kDialing ? 0.3 : 0.004)) next.pause_s = 0.1 + Below(200) / 10.0;
  // The 3 in 100 taken here come before the screen's weights, so even a screen whose table has no
  // AnyKey gets stray keys.
  next.key = Chance(0.03) ? AnyKey() : ForScreen(view);
  return next;
}

std::string KeyChooser::ForScreen(const View& view) {
  // One roll of 0 to 99 serves the whole table, and the limits are cumulative: in the line editor
  // a roll of 70 passes 55 and 63 and stops at 75, so editing keys get 75 - 63 = 12 in 100. The
  // limits of a case must therefore rise.
  const int roll = Below(100);
  switch (view.screen) {
    case Screen::kOpening:
      // Adding 32 turns an ASCII capital into its small letter, 'G' (71) into 'g' (103), so both
      // cases get tried.
      if (roll < 85)
        return std::string(1, Chance(0.5) ? view.opening_letter : static_cast<char>(view.opening_letter + 32));
      return AnyKey();
    case Screen::kLineEditor:
      if (roll < 55) return OneOf(kPrintable);
      if (roll < 63) return kBackspace;
      if (roll < 75) return EditingKey(Below(6));
      if (roll < 86) return kEnter;
      if (roll < 92) return kTab;
      if (roll < 97) return kEsc;
      return AnyKey();
    case Screen::kMain:
      if (roll < 32) return OneOf(kMainLetters);
      if (roll < 52) return Arrow(Below(2));
      if (roll < 62) return PageKey(Below(4));
      if (roll < 67) return Ext(platform::kIns);
      if (roll < 71) return Ext(platform::kDel);
      if (roll < 80) return kEnter;
      if (roll < 82) return Ext(platform::kF1);
      if (roll < 85) return Ext(platform::kF10);
      // Kept at 1 in 100 because Escape here can end the run, and frequent exits would keep runs
      // short.
      if (roll < 86) return kEsc;
      if (roll < 95) return OneOf(kPrintable);
      return Ext(platform::kF1 + Below(10));
    case Screen::kFind:
      if (roll < 50) return OneOf(kLetters + kDigits + " -");
      if (roll < 72) return Ext(platform::kF2);
      if (roll < 82) return kBackspace;
      if (roll < 90) return Arrow(Below(4));
      if (roll < 94) return kEsc;
      if (roll < 98) return kEnter;
      return Ext(platform::kF1);
    case Screen::kDelete:
      if (roll < 30) return OneOf("Yy");
      if (roll < 60) return OneOf("Nn");
      if (roll < 70) return kEsc;
      if (roll < 90) return Arrow(Below(4));
      return AnyKey();
    case Screen::kSetupMenu:
      // Takes the rolls that would pick a colour key and most of those for the option characters.
      // With the 4 in 100 further down, U gets 54 in 100 while the modem fails; a roll of 55 still
      // gives an option character.
      if (modem_failing_ && roll < 50) return OneOf("Uu");
      if (roll < 28) return Ext(60 + Below(8));  // F2 to F9: the colours
      if (roll < 58) return OneOf("1234YNTPV\t-+<>_=,.yntpv");
      if (roll < 62) return OneOf("DMdm");
      if (roll < 66) return OneOf("Ss");
      if (roll < 70) return OneOf("Uu");
      if (roll < 77) return kEsc;
      if (roll < 90) return Arrow(Below(4));
      if (roll < 92) return Ext(platform::kF1);
      return AnyKey();
    case Screen::kCalculator:
      if (roll < 40) return OneOf(kDigits);
      if (roll < 72) return OneOf("+-Xx*/=!CcPpRrSsNn^Mm.\r");
      if (roll < 80) return kEsc;
      if (roll < 90) return Arrow(Below(4));
      return AnyKey();
    case Screen::kAreaCodes:
    case Screen::kTimeZones:
      if (roll < 55) return OneOf(kLetters + kDigits + " ,.");
      if (roll < 65) return kBackspace;
      if (roll < 75) return Arrow(Below(2));
      if (roll < 85) return PageKey(Below(4));
      if (roll < 92) return kEsc;
      return AnyKey();
    case Screen::kHangman:
      if (roll < 80) return OneOf(kLetters);
      if (roll < 88) return kEnter;
      if (roll < 94) return kEsc;
      return AnyKey();
    case Screen::kCalendar:
      if (roll < 40) return OneOf("+-=_");
      if (roll < 60) return PageKey(Below(2));
      if (roll < 80) return Arrow(Below(4));
      if (roll < 90) return kEsc;
      return AnyKey();
    case Screen::kKeypad:
      if (roll < 50) return OneOf(kDigits + "*#,");
      if (roll < 60) return OneOf(kLetters);
      if (roll < 68) return kBackspace;
      if (roll < 72) return Ext(platform::kDel);
      if (roll < 77) return kEnter;
      if (roll < 82) return kTab;
      if (roll < 90) return kEsc;
      return Arrow(Below(4));
    case Screen::kReadyToDial:
      if (roll < 60) return kEnter;
      if (roll < 90) return kEsc;
      return AnyKey();
    case Screen::kDialing:
      // Few kinds of key are needed here, since Choose also lets time pass before about 3 in 10
      // keys on this screen.
      if (roll < 80) return OneOf(kPrintable);
      return Ext(platform::kF10);
    case Screen::kMemo:
      if (roll < 60) return OneOf(kPrintable);
      if (roll < 66) return kEnter;
      if (roll < 70) return kTab;
      if (roll < 75) return kBackspace;
      if (roll < 85) return EditingKey(Below(6));
      if (roll < 89) return Arrow(Below(4));
      if (roll < 92) return Ext(platform::kF10);
      if (roll < 97) return kEsc;
      return AnyKey();
    case Screen::kPrint:
      if (roll < 50) return kEnter;
      if (roll < 90) return kEsc;
      return AnyKey();
    case Screen::kOther:
      // With no weights of its own, an unknown screen gets the usual ways out of a dialog first:
      // Escape, Enter and yes or no answers make up half the rolls.
      if (roll < 25) return kEsc;
      if (roll < 40) return kEnter;
      if (roll < 50) return OneOf("YyNn");
      if (roll < 75) return OneOf(kPrintable);
      if (roll < 90) return Arrow(Below(4));
      return AnyKey();
  }
  // Every Screen value returns inside the switch, so this only serves a value outside the enum.
  // Leaving out a default lets the compiler warn when a new kind has no case.
  return AnyKey();
}

std::string KeyName(const std::string& key) {
  // An extended key is two bytes, a zero and a scan code. The function keys have consecutive
  // codes, so 60 becomes 60 - 59 + 1, "F2".
  if (key.size() == 2 && key[0] == '\0') {
    int scan = static_cast<unsigned char>(key[1]);
    if (scan >= platform::kF1 && scan <= platform::kF10) return "F" + std::to_string(scan - platform::kF1 + 1);
    switch (scan) {
      case platform::kHome: return "Home";
      case platform::kUp: return "Up";
      case platform::kPgUp: return "PgUp";
      case platform::kLeft: return "Left";
      case platform::kRight: return "Right";
      case platform::kEnd: return "End";
      case platform::kDown: return "Down";
      case platform::kPgDn: return "PgDn";
      case platform::kIns: return "Ins";
      case platform::kDel: return "Del";
      default: return "Ext" + std::to_string(scan);
    }
  }
  if (key == kEnter) return "Enter";
  if (key == kEsc) return "Esc";
  if (key == kTab) return "Tab";
  if (key == kBackspace) return "Backspace";
  std::string out;
  for (unsigned char c : key) {
    // The space is left out and shows as \x20, because the failure report separates keys with
    // spaces. Taking each byte as unsigned keeps 0xFF at two hex digits, so the text and its end
    // fit the buffer.
    if (c >= 33 && c < 127) {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  return out;
}

}  // namespace soak
