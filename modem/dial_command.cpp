#include "modem/dial_command.h"

#include <algorithm>

#include "modem/keypad_number.h"
#include "platform/command_words.h"

namespace modem {

namespace {

bool StartsWith(const std::string& text, size_t at, const char* word) {
  for (size_t i = 0; word[i] != '\0'; ++i) {
    if (at + i >= text.size()) return false;
    char c = text[at + i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != word[i]) return false;
  }
  return true;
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

bool Kept(char c, const std::string& number) {
  return (c >= '0' && c <= '9') || c == '*' || c == '#' || c == ',' || (c == '+' && number.empty());
}

}  // namespace

std::string PhoneNumber(const DialPlan& plan) {
  // The command is the prefix (or ATDT/ATDP) followed by the plan's number.
  const std::string& command = plan.command;
  const size_t prefix_length = command.size() >= plan.number.size() ? command.size() - plan.number.size() : 0;
  const std::string prefix = command.substr(0, prefix_length);
  std::string number;
  for (size_t i = DialStringStart(prefix); i < prefix.size(); ++i) {
    char c = prefix[i] == 'W' || prefix[i] == 'w' ? ',' : prefix[i];
    if (Kept(c, number)) number += c;
  }
  for (size_t i = prefix_length; i < command.size(); ++i) {
    char c = command[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    c = DialDigit(c);
    if (Kept(c, number)) number += c;
  }
  return number;
}

std::string TelUri(const std::string& number) {
  std::string uri = "tel:";
  for (char c : number) {
    if (c == '#')
      uri += "%23";
    else
      uri += c;
  }
  return uri;
}

std::vector<std::string> DialCommandWords(const std::string& commandLine, const std::string& number, bool addNumber) {
  std::vector<std::string> words = platform::SplitCommand(commandLine);
  bool placed = platform::FillPlaceholders(words, {{"{tel}", TelUri(number)}, {"{}", number}});
  if (addNumber && !words.empty() && !placed) words.push_back(number);
  return words;
}

}  // namespace modem
