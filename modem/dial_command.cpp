#include "modem/dial_command.h"

#include <algorithm>
#include <string_view>

#include "core/ascii.h"
#include "platform/command_words.h"

namespace modem {

namespace {

using core::AsciiUpper, core::IsAsciiDigit, core::IsAsciiLetter, core::HexDigitValue;

bool StartsWith(std::string_view text, size_t at, std::string_view word) {
  return at + word.size() <= text.size() && core::SameAsciiWord(text.substr(at, word.size()), word);
}

// Where the prefix's dial string begins: after "AT" and the modem commands
// up to the dial command "D" (none: the prefix holds no dial string), then
// after a "T" or "P"; a prefix without "AT" is a dial string, maybe led by
// its own "D". Modems read all of it case-blind.
size_t DialStringStart(const std::string& prefix) {
  size_t at = 0;
  if (StartsWith(prefix, 0, "AT")) {
    at = 2;
    // An extended command (&D2, \N3, %C0) names its letter after the mark.
    while (at < prefix.size() && !StartsWith(prefix, at, "D"))
      at += prefix[at] == '&' || prefix[at] == '\\' || prefix[at] == '%' ? 2 : 1;
    at = std::min(at, prefix.size());
  }
  if (StartsWith(prefix, at, "D")) ++at;
  if (StartsWith(prefix, at, "T") || StartsWith(prefix, at, "P")) ++at;
  return at;
}

// The letters of today's phone keypads, Q and Z included.
char KeypadDigit(char c) {
  static constexpr std::string_view kDigits = "22233344455566677778889999";
  static_assert(kDigits.size() == 26);
  return IsAsciiLetter(c) ? kDigits[AsciiUpper(c) - 'A'] : c;
}

bool Kept(char c, const std::string& number) {
  return IsAsciiDigit(c) || c == '*' || c == '#' || c == ',' || (c == '+' && number.empty());
}

// The dialable characters of text appended to number.
void AppendDialable(std::string_view text, std::string& number) {
  for (char c : text) {
    c = KeypadDigit(c);
    if (Kept(c, number)) number += c;
  }
}

constexpr size_t kFullNumberDigits = 7;

// Where the extension's marker begins in text (the extension's digits at
// its end), or npos.
size_t ExtensionMarker(std::string_view text) {
  size_t end = text.find_last_not_of(' ');
  if (end == std::string_view::npos || !IsAsciiDigit(text[end])) return std::string_view::npos;
  size_t digits = end;
  while (digits > 0 && IsAsciiDigit(text[digits - 1])) --digits;
  size_t before = digits;
  while (before > 0 && text[before - 1] == ' ') --before;
  for (std::string_view marker : {";ext=", "ext.", "ext", "x", "#", ",,"}) {
    if (before < marker.size()) continue;
    size_t at = before - marker.size();
    if (!StartsWith(text, at, marker)) continue;
    // A word of letters ending in x or ext ("MAX") is part of the number.
    if (IsAsciiLetter(marker[0]) && at > 0 && IsAsciiLetter(text[at - 1])) continue;
    return at;
  }
  return std::string_view::npos;
}

// A URI's %XX escapes as the bytes they stand for; a broken one stays.
std::string PercentDecoded(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexDigitValue(text[i + 1]) >= 0 && HexDigitValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexDigitValue(text[i + 1]) * 16 + HexDigitValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

size_t DigitCount(const std::string& number) {
  return static_cast<size_t>(std::count_if(number.begin(), number.end(), IsAsciiDigit));
}

// Reads text onto number (which may already hold the prefix's dial string).
PhoneNumber ReadOnto(std::string number, std::string_view text) {
  PhoneNumber phone;
  size_t marker = ExtensionMarker(text);
  if (marker != std::string_view::npos) {
    std::string main = number;
    AppendDialable(text.substr(0, marker), main);
    if (DigitCount(main) - DigitCount(number) >= kFullNumberDigits) {
      phone.number = main;
      for (char c : text.substr(marker))
        if (IsAsciiDigit(c)) phone.extension += c;
      return phone;
    }
  }
  AppendDialable(text, number);
  phone.number = number;
  return phone;
}

}  // namespace

PhoneNumber ReadPhoneNumber(const std::string& text) { return ReadOnto("", text); }

PhoneNumber ReadGivenNumber(const std::string& text) {
  if (!StartsWith(text, 0, "tel:")) return ReadPhoneNumber(text);
  const std::string uri = PercentDecoded(std::string_view(text).substr(4));
  const size_t params = std::min(uri.find(';'), uri.size());
  PhoneNumber phone;
  AppendDialable(std::string_view(uri).substr(0, params), phone.number);
  for (size_t at = params; at < uri.size(); at = std::min(uri.find(';', at + 1), uri.size())) {
    if (!StartsWith(uri, at, ";ext=")) continue;
    for (size_t i = at + 5; i < uri.size() && uri[i] != ';'; ++i)
      if (IsAsciiDigit(uri[i])) phone.extension += uri[i];
  }
  return phone;
}

PhoneNumber PhoneNumberFor(const DialPlan& plan) {
  // The command is the prefix (or ATDT/ATDP) followed by the plan's number.
  const std::string& command = plan.command;
  const size_t prefix_length = command.size() >= plan.number.size() ? command.size() - plan.number.size() : 0;
  const std::string prefix = command.substr(0, prefix_length);
  std::string dial_string;
  for (size_t i = DialStringStart(prefix); i < prefix.size(); ++i) {
    char c = AsciiUpper(prefix[i]) == 'W' ? ',' : prefix[i];
    if (Kept(c, dial_string)) dial_string += c;
  }
  return ReadOnto(dial_string, std::string_view(command).substr(prefix_length));
}

std::string DialString(const PhoneNumber& phone) {
  return phone.extension.empty() ? phone.number : phone.number + ",," + phone.extension;
}

std::string TelUri(const PhoneNumber& phone) {
  std::string uri = "tel:";
  for (char c : phone.number) {
    if (c == '#')
      uri += "%23";
    else if (c != ',')
      uri += c;
  }
  if (!phone.extension.empty()) uri += ";ext=" + phone.extension;
  return uri;
}

std::vector<std::string> DialCommandWords(const std::string& commandLine, const PhoneNumber& phone, bool addNumber) {
  const std::string number = DialString(phone);
  const std::string tel = TelUri(phone);
  std::vector<std::string> words = platform::SplitCommand(commandLine);
  auto asks = [](const std::string& word) {
    return word.find("{}") != std::string::npos || word.find("{tel}") != std::string::npos;
  };
  const bool placed = std::any_of(words.begin(), words.end(), asks);
  // Before any dial there is no number: the words that ask for it go.
  if (number.empty()) std::erase_if(words, asks);
  platform::FillPlaceholders(words, {{"{tel}", tel}, {"{}", number}});
  if (addNumber && !words.empty() && !placed) words.push_back(number);
  return words;
}

}  // namespace modem
