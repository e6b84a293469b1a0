#include "platform/utf8_to_cp437.h"

#include <algorithm>
#include <vector>

#include "platform/cp437.h"
#include "platform/transliterate.h"
#include "platform/utf8.h"

namespace platform {
namespace {

std::vector<char32_t> CodePoints(std::string_view utf8) {
  std::vector<char32_t> chars;
  chars.reserve(utf8.size());
  for (size_t at = 0; at < utf8.size();) chars.push_back(NextCodePoint(utf8, at));
  return chars;
}

bool IsControl(char32_t ch) { return ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0); }
bool IsCombiningMark(char32_t ch) { return ch >= 0x0300 && ch <= 0x036F; }

// Latin-ASCII keeps these: invisible ones go, the euro sign and the acute
// accent take a letter and a quote's place.
bool Residual(char32_t ch, std::string& out) {
  switch (ch) {
    case 0x200B:
    case 0x200C:
    case 0x200D:
    case 0x2060:
    case 0xFEFF: return true;
    case 0x20AC: out += 'E'; return true;
    case 0x00B4: out += '\''; return true;
    default: return false;
  }
}

void AppendAscii(std::string& out, char32_t ch) {
  if (Residual(ch, out)) return;
  std::string utf8;
  AppendUtf8(utf8, ch);
  std::string ascii = LatinToAscii(utf8);
  bool printable = !ascii.empty();
  for (unsigned char c : ascii) printable &= c >= 0x20 && c < 0x7F;
  if (!printable) {
    out += '?';
    return;
  }
  for (char c : ascii) out += c == '"' ? '\'' : c;
}

}  // namespace

Cp437Text Utf8ToCp437(std::string_view utf8, TextOrigin origin) {
  Cp437Text out;
  // Below U+0300 (ASCII, Latin-1 and the Latin extensions) text has no
  // combining marks and no other script: it needs ICU for neither.
  char32_t highest = 0;
  for (char32_t ch : CodePoints(utf8)) highest = std::max(highest, ch);
  std::string latin;
  if (highest >= 0x300) {
    latin = Composed(utf8);
    if (origin == TextOrigin::kOtherProgram) {
      for (char32_t ch : CodePoints(latin)) out.transliterated |= IsOtherScript(ch);
      if (out.transliterated) latin = OtherScriptsToLatin(latin);
    }
    utf8 = latin;
  }
  out.bytes.reserve(utf8.size());
  char32_t previous = 0;
  for (size_t at = 0; at < utf8.size();) {
    char32_t ch = NextCodePoint(utf8, at);
    bool line_feed_of_cr_lf = ch == '\n' && previous == '\r';
    previous = ch;
    if (line_feed_of_cr_lf) continue;  // CR LF is one line end
    if (ch == '"') {
      out.bytes += '\'';
    } else if (IsControl(ch)) {
      out.bytes += ' ';
    } else if (int code = GlyphCode(ch); code >= 0 && (origin == TextOrigin::kRinglore || !IsOtherScript(ch))) {
      out.bytes += static_cast<char>(code);
    } else if (!IsCombiningMark(ch)) {  // a mark with no precomposed letter is dropped
      AppendAscii(out.bytes, ch);
    }
  }
  return out;
}

}  // namespace platform
