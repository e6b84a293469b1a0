#include "platform/transliterate.h"

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <memory>

namespace platform {
namespace {

icu::UnicodeString FromUtf8(std::string_view utf8) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
}

std::string ToUtf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

// Made once and kept: ICU compiles a transliterator's rules when it is
// made, which takes far longer than using it. nullptr when ICU's data
// lacks it, and the text then stays as it is.
const icu::Transliterator* Made(const char* id) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> made(
      icu::Transliterator::createInstance(icu::UnicodeString::fromUTF8(id), UTRANS_FORWARD, status));
  return U_SUCCESS(status) ? made.release() : nullptr;
}

std::string Transliterated(const icu::Transliterator* with, std::string_view utf8) {
  if (with == nullptr) return std::string(utf8);
  icu::UnicodeString text = FromUtf8(utf8);
  with->transliterate(text);
  return ToUtf8(text);
}

}  // namespace

bool IsOtherScript(char32_t ch) {
  UErrorCode status = U_ZERO_ERROR;
  UScriptCode script = uscript_getScript(static_cast<UChar32>(ch), &status);
  return U_SUCCESS(status) && script != USCRIPT_LATIN && script != USCRIPT_COMMON && script != USCRIPT_INHERITED &&
         script != USCRIPT_UNKNOWN;
}

std::string Composed(std::string_view utf8) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return std::string(utf8);
  icu::UnicodeString text = nfc->normalize(FromUtf8(utf8), status);
  return U_SUCCESS(status) ? ToUtf8(text) : std::string(utf8);
}

namespace {

bool OtherScriptOrMark(UChar32 ch) {
  UErrorCode status = U_ZERO_ERROR;
  return IsOtherScript(static_cast<char32_t>(ch)) || uscript_getScript(ch, &status) == USCRIPT_INHERITED;
}

// A script without capitals (Han, kana, Hangul, Hebrew, Arabic, ...) comes
// out of Any-Latin in small letters; a name's words begin with a capital.
void CapitaliseWords(icu::UnicodeString& text) {
  bool in_word = false;
  for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
    UChar32 ch = text.char32At(i);
    if (u_isalpha(ch) && !in_word) {
      icu::UnicodeString upper(u_toupper(ch));
      text.replace(i, U16_LENGTH(ch), upper);
    }
    in_word = u_isalpha(ch);
  }
}

}  // namespace

std::string OtherScriptsToLatin(std::string_view utf8) {
  static const icu::Transliterator* to_latin = Made("Any-Latin");
  icu::UnicodeString text = FromUtf8(Composed(utf8)), out;
  // Each run of letters of other scripts is written in Latin letters on
  // its own, so that Any-Latin leaves the rest alone (it would also turn
  // the micro sign into "m" and CJK punctuation into ASCII).
  for (int32_t at = 0; at < text.length();) {
    UChar32 ch = text.char32At(at);
    if (!IsOtherScript(static_cast<char32_t>(ch))) {
      out.append(ch);
      at += U16_LENGTH(ch);
      continue;
    }
    int32_t start = at;
    bool cased = false;
    for (; at < text.length() && OtherScriptOrMark(ch = text.char32At(at)); at += U16_LENGTH(ch))
      cased |= u_hasBinaryProperty(ch, UCHAR_CASED);
    icu::UnicodeString run = text.tempSubString(start, at - start);
    if (to_latin != nullptr) to_latin->transliterate(run);
    if (!cased) CapitaliseWords(run);
    out.append(run);
  }
  return ToUtf8(out);
}

std::string LatinToAscii(std::string_view utf8) {
  static const icu::Transliterator* to_ascii = Made("Latin-ASCII");
  return Transliterated(to_ascii, utf8);
}

}  // namespace platform
