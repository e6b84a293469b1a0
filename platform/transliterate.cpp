#include "platform/transliterate.h"

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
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

std::string OtherScriptsToLatin(std::string_view utf8) {
  // The filter keeps Any-Latin off what needs no change: it would also
  // turn the micro sign into "m" and CJK punctuation into ASCII.
  static const icu::Transliterator* to_latin =
      Made("NFC; [[:^Script=Latin:]&[:^Script=Common:]&[:^Script=Inherited:]] Any-Latin");
  return Transliterated(to_latin, utf8);
}

std::string LatinToAscii(std::string_view utf8) {
  static const icu::Transliterator* to_ascii = Made("Latin-ASCII");
  return Transliterated(to_ascii, utf8);
}

}  // namespace platform
