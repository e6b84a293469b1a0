#include "platform/linux/terminfo_strings.h"

#include <ncursesw/curses.h>
#include <ncursesw/term.h>

#include <algorithm>
#include <string>

#include "platform/cp437.h"

// term.h names its capabilities as macros (lines, columns, ...).
#undef lines
#undef columns

namespace platform {
namespace {

// A string capability, nullptr when the terminal has none.
const char* Cap(const char* name) {
  const char* s = tigetstr(name);
  return s == reinterpret_cast<const char*>(-1) ? nullptr : s;
}

// tputs takes out the padding ("$<5>") that a string may hold.
std::string* expanded = nullptr;
int AddByte(int c) {
  expanded->push_back(static_cast<char>(c));
  return c;
}

std::string Expand(const char* s) {
  if (s == nullptr) return "";
  std::string out;
  expanded = &out;
  tputs(s, 1, AddByte);
  expanded = nullptr;
  return out;
}

std::string Param(const char* cap, int a, int b = 0) { return cap == nullptr ? "" : Expand(tiparm(cap, a, b)); }

// A parameterised capability as a function; empty when absent.
std::function<std::string(int)> Function1(const char* name) {
  const char* cap = Cap(name);
  if (cap == nullptr) return nullptr;
  return [cap = std::string(cap)](int n) { return Param(cap.c_str(), n); };
}

chtype AcsFor(int joins) {
  switch (joins) {
    case kJoinLeft | kJoinRight: return ACS_HLINE;
    case kJoinUp | kJoinDown: return ACS_VLINE;
    case kJoinDown | kJoinRight: return ACS_ULCORNER;
    case kJoinDown | kJoinLeft: return ACS_URCORNER;
    case kJoinUp | kJoinRight: return ACS_LLCORNER;
    case kJoinUp | kJoinLeft: return ACS_LRCORNER;
    case kJoinUp | kJoinDown | kJoinRight: return ACS_LTEE;
    case kJoinUp | kJoinDown | kJoinLeft: return ACS_RTEE;
    case kJoinDown | kJoinLeft | kJoinRight: return ACS_TTEE;
    case kJoinUp | kJoinLeft | kJoinRight: return ACS_BTEE;
    default: return ACS_PLUS;
  }
}

// The reset without the character-set selection some terminals add to it.
std::string PlainReset(std::string sgr0) {
  for (const std::string charset : {"\x1b(B", "\x0f"}) {
    size_t at = sgr0.find(charset);
    if (at != std::string::npos) sgr0.erase(at, charset.size());
  }
  return sgr0;
}

bool EcmaSgr(const TerminalStrings& t, const TerminalStrings& ecma) {
  std::string reset = PlainReset(t.sgr0);
  if (reset != "\x1b[m" && reset != "\x1b[0m") return false;
  if (t.bold != ecma.bold || t.blink != ecma.blink || t.reverse != ecma.reverse) return false;
  for (int i = 0; i < std::min(t.colors, 16); ++i)
    if (t.setaf[i] != ecma.setaf[i] || (i < 8 && t.setab[i] != ecma.setab[i])) return false;
  return true;
}

}  // namespace

std::string MissingCapability() {
  if (Cap("cup") == nullptr) return "cannot position the cursor";
  if (tigetflag("hc") > 0) return "is a hard-copy terminal";
  return "";
}

TerminalStrings TerminfoStrings(bool utf8) {
  const TerminalStrings ecma = EcmaTerminalStrings();
  TerminalStrings t;
  const char* setaf = Cap("setaf");
  const char* setab = Cap("setab");
  t.colors = setaf != nullptr && setab != nullptr ? tigetnum("colors") : 0;
  if (t.colors < 8) t.colors = 0;
  for (int i = 0; i < std::min(t.colors, 16); ++i) {
    t.setaf[i] = Param(setaf, i);
    t.setab[i] = Param(setab, i);
  }
  t.sgr0 = Expand(Cap("sgr0"));
  t.bold = Expand(Cap("bold"));
  t.blink = Expand(Cap("blink"));
  t.reverse = Expand(Cap("rev"));
  t.ecma_sgr = EcmaSgr(t, ecma);
  const std::string cup = Cap("cup");
  t.cup = [cup](int row, int col) { return Param(cup.c_str(), row, col); };
  t.cuf = Function1("cuf");
  t.hpa = Function1("hpa");
  t.ech = Function1("ech");
  t.el = Expand(Cap("el"));
  t.bce = tigetflag("bce") > 0;
  t.last_column_stays = tigetflag("am") <= 0 || tigetflag("xenl") > 0;
  t.civis = Expand(Cap("civis"));
  t.cnorm = Expand(Cap("cnorm"));
  t.cvvis = Expand(Cap("cvvis"));
  t.ss = Function1("Ss");
  t.se = Expand(Cap("Se"));
  for (int ch = 0; ch < 256; ++ch) {
    uint8_t code = static_cast<uint8_t>(ch);
    if (utf8) {
      AppendUtf8(t.glyphs[ch], Cp437ToUnicode(code));
    } else if (int joins = BoxJoins(code); joins != 0) {
      chtype glyph = AcsFor(joins);
      t.glyphs[ch] = std::string(1, static_cast<char>(glyph & A_CHARTEXT));
      t.alternate[ch] = (glyph & A_ALTCHARSET) != 0;
    } else {
      t.glyphs[ch] = std::string(1, Cp437ToAscii(code));
    }
  }
  if (!utf8) {
    t.smacs = Expand(Cap("smacs"));
    t.rmacs = Expand(Cap("rmacs"));
  }
  return t;
}

}  // namespace platform
