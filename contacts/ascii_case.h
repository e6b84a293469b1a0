// Case changes, case-blind prefixes and blank trimming of ASCII words:
// vCard property and parameter names, CSV column headings. Words are
// compared by core::SameAsciiWord.
#pragma once

#include <string>
#include <string_view>

#include "core/ascii.h"

namespace contacts {

inline char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

inline std::string Lower(std::string_view text) {
  std::string out(text);
  for (auto& c : out) c = LowerAscii(c);
  return out;
}

inline std::string Upper(std::string_view text) {
  std::string out(text);
  for (auto& c : out) c = core::AsciiUpper(c);
  return out;
}

inline bool StartsWithWord(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && core::SameAsciiWord(text.substr(0, prefix.size()), prefix);
}

// Without blanks and tabs at either end.
inline std::string_view Trimmed(std::string_view text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace contacts
