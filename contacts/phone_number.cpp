#include "contacts/phone_number.h"

#include "contacts/ascii_case.h"
#include "core/percent_decoded.h"

namespace contacts {
namespace {

bool HasDigit(std::string_view text) {
  for (char c : text)
    if (core::IsAsciiDigit(c)) return true;
  return false;
}

std::string_view TrimmedRight(std::string_view text) {
  size_t end = text.find_last_not_of(" \t");
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

std::string Marked(std::string_view main, std::string_view extension) {
  return std::string(TrimmedRight(main)) + " x" + std::string(extension);
}

// Where the extension's word begins in text, which ends just before the
// extension's digits (and the blanks, dots or colon after the word); npos
// when no such word ends there. The main number must end in a digit, a
// bracket or a blank before the word, so that a lettered number such as
// 1-800-FLOWERS is never cut at its X.
size_t ExtensionWord(std::string_view text) {
  size_t end = text.find_last_not_of(" .:");
  if (end == std::string_view::npos) return std::string_view::npos;
  text = text.substr(0, end + 1);
  for (std::string_view word : {"extension", "ext", "x"}) {
    if (text.size() <= word.size() || !core::SameAsciiWord(text.substr(text.size() - word.size()), word)) continue;
    char before = text[text.size() - word.size() - 1];
    if (core::IsAsciiDigit(before) || before == ')' || before == ' ' || before == '\t')
      return text.size() - word.size();
  }
  return std::string_view::npos;
}

}  // namespace

std::string MarkedExtension(std::string_view number) {
  std::string_view text = TrimmedRight(number);
  size_t digits = text.find_last_not_of("0123456789");
  digits = digits == std::string_view::npos ? 0 : digits + 1;
  if (digits == text.size()) return std::string(number);
  std::string_view extension = text.substr(digits), before = text.substr(0, digits);
  // The tel: URI's parameter, also where it was written into a text value.
  if (before.size() >= 5 && core::SameAsciiWord(before.substr(before.size() - 5), ";ext=")) {
    std::string_view main = before.substr(0, before.size() - 5);
    return HasDigit(main) ? Marked(main, extension) : std::string(number);
  }
  size_t word = ExtensionWord(before);
  if (word == std::string_view::npos || !HasDigit(before.substr(0, word))) return std::string(number);
  return Marked(before.substr(0, word), extension);
}

std::string TelUriNumber(std::string_view uri) {
  size_t semicolon = uri.find(';');
  std::string number = core::PercentDecoded(uri.substr(0, semicolon));
  while (semicolon != std::string_view::npos) {
    size_t next = uri.find(';', semicolon + 1);
    std::string_view param = uri.substr(semicolon + 1, next == std::string_view::npos ? next : next - semicolon - 1);
    if (StartsWithWord(param, "ext=")) number += ";ext=" + std::string(param.substr(4));
    semicolon = next;
  }
  return number;
}

std::string NumberKey(std::string_view number) {
  std::string key;
  for (char c : number) {
    if (core::IsAsciiDigit(c) || core::IsAsciiLetter(c) || c == '+' || c == '*' || c == '#') key += core::AsciiUpper(c);
  }
  return key;
}

}  // namespace contacts
