#include "modem/dial_command.h"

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

// Where the number begins after the modem's dial command ("AT", "D", then
// "T" or "P", each only when present, as modems read them case-blind).
size_t AfterDialCommand(const std::string& command) {
  size_t at = 0;
  if (StartsWith(command, at, "AT")) at += 2;
  if (StartsWith(command, at, "D")) at += 1;
  if (StartsWith(command, at, "T") || StartsWith(command, at, "P")) at += 1;
  return at;
}

}  // namespace

std::string PhoneNumber(const std::string& modemCommand) {
  std::string number;
  for (size_t i = AfterDialCommand(modemCommand); i < modemCommand.size(); ++i) {
    char c = modemCommand[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    c = DialDigit(c);
    if ((c >= '0' && c <= '9') || c == '*' || c == '#' || c == ',' || (c == '+' && number.empty())) number += c;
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
  bool placed = false;
  for (std::string& word : words) {
    std::string out;
    for (size_t i = 0; i < word.size();) {
      if (word.compare(i, 5, "{tel}") == 0) {
        out += TelUri(number);
        i += 5;
        placed = true;
      } else if (word.compare(i, 2, "{}") == 0) {
        out += number;
        i += 2;
        placed = true;
      } else {
        out += word[i++];
      }
    }
    word = out;
  }
  if (addNumber && !words.empty() && !placed) words.push_back(number);
  return words;
}

}  // namespace modem
