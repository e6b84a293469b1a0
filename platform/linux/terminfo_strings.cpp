/*
 * Turns the loaded terminfo entry into plain data, so an entry must be loaded before these
 * functions are called. TerminfoStrings() reads colours and attributes first, since EcmaSgr()
 * compares them with the ECMA-48 set, and the alternate-set strings before SetGlyphs(), which
 * picks a glyph for each of the 256 codes. TerminfoModes() and MissingCapability() read the same
 * entry independently. The cursor functions handed out serve only while that entry stays loaded.
 */
#include "platform/linux/terminfo_strings.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "platform/cp437.h"
#include "platform/linux/terminfo.h"

namespace platform {
namespace {

// A parameterised capability as a function; empty when absent.
std::function<std::string(int)> Function1(const char* name) {
  std::function<std::string(int, int)> param = terminfo::ParamFunction(name);
  // Wrapping an empty function would give a non-empty one that throws when called, and would hide
  // that the capability is absent.
  if (!param) return nullptr;
  return [param](int n) { return param(n, 0); };
}

// The VT100 graphics character of a box line: the key of the entry's acsc.
char Vt100LineFor(int joins) {
  switch (joins) {
    case kJoinLeft | kJoinRight: return 'q';
    case kJoinUp | kJoinDown: return 'x';
    case kJoinDown | kJoinRight: return 'l';
    case kJoinDown | kJoinLeft: return 'k';
    case kJoinUp | kJoinRight: return 'm';
    case kJoinUp | kJoinLeft: return 'j';
    case kJoinUp | kJoinDown | kJoinRight: return 't';
    case kJoinUp | kJoinDown | kJoinLeft: return 'u';
    case kJoinDown | kJoinLeft | kJoinRight: return 'w';
    case kJoinUp | kJoinLeft | kJoinRight: return 'v';
    // Combinations not listed above, the four-way crossing among them, get the crossing.
    default: return 'n';
  }
}

// The character the terminal shows in its alternate set for a VT100
// graphics character, 0 when its acsc does not have it.
char AcsChar(const std::string& acsc, char vt100) {
  // acsc is a run of key and value pairs, so keys sit at even positions: in "lqqx" the key q gives
  // x, not the q that is l's value. An odd last byte is ignored.
  for (size_t i = 0; i + 1 < acsc.size(); i += 2)
    if (acsc[i] == vt100) return acsc[i + 1];
  return 0;
}

// The character in the locale's own multibyte set, "" when it has none
// (the C locale has none above ASCII).
std::string LocaleChar(char32_t u) {
  if (u < 0x80) return std::string(1, static_cast<char>(u));
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  size_t n = std::wcrtomb(bytes, static_cast<wchar_t>(u), &state);
  if (n == static_cast<size_t>(-1) || n == 0) return "";
  return std::string(bytes, n);
}

// The reset without the character-set selection some terminals add to it.
std::string PlainReset(std::string sgr0) {
  // ESC ( B ESC [ m becomes ESC [ m, which EcmaSgr() accepts.
  for (const std::string charset : {"\x1b(B", "\x0f"}) {
    size_t at = sgr0.find(charset);
    if (at != std::string::npos) sgr0.erase(at, charset.size());
  }
  return sgr0;
}

// True when the strings equal the ECMA-48 ones exactly. Without colours, the reset and the
// attributes alone decide.
bool EcmaSgr(const TerminalStrings& t, const TerminalStrings& ecma) {
  std::string reset = PlainReset(t.sgr0);
  if (reset != "\x1b[m" && reset != "\x1b[0m") return false;
  if (t.bold != ecma.bold || t.blink != ecma.blink || t.reverse != ecma.reverse) return false;
  // Backgrounds are compared for the first 8 colours only; a differing setab for 8 to 15 does not
  // change the answer.
  for (int i = 0; i < std::min(t.colors, 16); ++i)
    if (t.setaf[i] != ecma.setaf[i] || (i < 8 && t.setab[i] != ecma.setab[i])) return false;
  return true;
}

void SetGlyphs(TerminalStrings& t, bool utf8) {
  const std::string acsc = terminfo::String("acsc");
  for (int ch = 0; ch < 256; ++ch) {
    uint8_t code = static_cast<uint8_t>(ch);
    char32_t u = Cp437ToUnicode(code);
    if (utf8) {
      AppendUtf8(t.glyphs[ch], u);
      continue;
    }
    t.glyphs[ch].clear();
    // Without smacs the alternate set cannot be switched on, so box lines then end as ASCII below.
    if (int joins = BoxJoins(code); joins != 0 && !t.smacs.empty()) {
      if (char line = AcsChar(acsc, Vt100LineFor(joins)); line != 0) {
        t.glyphs[ch] = std::string(1, line);
        t.alternate[ch] = true;
        continue;
      }
    }
    if (code >= 32 && code < 127) {
      t.glyphs[ch] = std::string(1, static_cast<char>(code));
    } else if (std::string local = LocaleChar(u); !local.empty() && BoxJoins(code) == 0 && u >= 0xA0) {
      t.glyphs[ch] = local;
    } else {
      t.glyphs[ch] = std::string(1, Cp437ToAscii(code));
    }
  }
}

}  // namespace

std::string MissingCapability() {
  if (!terminfo::Has("cup")) return "cannot position the cursor";
  if (terminfo::Flag("hc")) return "is a hard-copy terminal";
  return "";
}

TerminalStrings TerminfoStrings(bool utf8) {
  const TerminalStrings ecma = EcmaTerminalStrings();
  TerminalStrings t;
  const bool colors = terminfo::Has("setaf") && terminfo::Has("setab");
  t.colors = colors ? terminfo::Number("colors") : 0;
  // An absent count arrives as -1 and also becomes 0, so the loop below reads nothing. With 256
  // colours it reads the first 16.
  if (t.colors < 8) t.colors = 0;
  for (int i = 0; i < std::min(t.colors, 16); ++i) {
    t.setaf[i] = terminfo::Param("setaf", i);
    t.setab[i] = terminfo::Param("setab", i);
  }
  t.sgr0 = terminfo::String("sgr0");
  t.bold = terminfo::String("bold");
  t.blink = terminfo::String("blink");
  t.reverse = terminfo::String("rev");
  t.ecma_sgr = EcmaSgr(t, ecma);
  t.cup = terminfo::ParamFunction("cup");
  if (!t.cup) t.cup = [](int, int) { return std::string(); };  // no screen is drawn then (MissingCapability)
  t.cuf = Function1("cuf");
  t.hpa = Function1("hpa");
  t.ech = Function1("ech");
  t.el = terminfo::String("el");
  t.bce = terminfo::Flag("bce");
  // True when writing the last column does not wrap at once: no automatic margins, or xenl, which
  // delays the wrap. With am and no xenl it is false.
  t.last_column_stays = !terminfo::Flag("am") || terminfo::Flag("xenl");
  t.insert_blank = terminfo::Has("ich1") ? terminfo::String("ich1") : terminfo::Param("ich", 1);
  t.civis = terminfo::String("civis");
  t.cnorm = terminfo::String("cnorm");
  t.cvvis = terminfo::String("cvvis");
  t.ss = Function1("Ss");
  t.se = terminfo::String("Se");
  // Must precede SetGlyphs(), which tests smacs.
  if (!utf8) {
    t.smacs = terminfo::String("smacs");
    t.rmacs = terminfo::String("rmacs");
  }
  SetGlyphs(t, utf8);
  return t;
}

ScreenModes TerminfoModes() {
  ScreenModes m;
  m.enter_ca = terminfo::String("smcup");
  m.leave_ca = terminfo::String("rmcup");
  m.keypad_on = terminfo::String("smkx");
  m.keypad_off = terminfo::String("rmkx");
  m.enable_acs = terminfo::String("enacs");
  m.clear = terminfo::String("clear");
  // Home comes first because ed erases from the cursor to the end of the screen.
  if (m.clear.empty()) m.clear = terminfo::Param("cup", 0, 0) + terminfo::String("ed");
  m.show_cursor = terminfo::String("cnorm");
  m.bell = terminfo::Has("bel") ? terminfo::String("bel") : terminfo::String("flash");
  m.lines = terminfo::Number("lines");
  m.cols = terminfo::Number("cols");
  return m;
}

}  // namespace platform
