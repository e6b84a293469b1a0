#include "modem/on_call_command.h"

#include <string_view>

#include "platform/command_words.h"
#include "platform/cp437.h"
#include "platform/platform.h"

namespace modem {

namespace {

std::string_view WithoutLeadingDashes(std::string_view text) {
  while (!text.empty() && text.front() == '-') text.remove_prefix(1);
  return text;
}

}  // namespace

std::vector<std::string> OnCallWords(const std::string& commandLine, const Caller& caller) {
  std::vector<std::string> words = platform::SplitCommand(commandLine);
  // Directory names are code page 437; the program gets UTF-8.
  std::string name = platform::Cp437ToUtf8(caller.Name());
  platform::FillPlaceholders(
      words, {{"{number}", WithoutLeadingDashes(caller.number)}, {"{name}", WithoutLeadingDashes(name)}});
  return words;
}

std::string RunOnCallCommand(const Caller& caller) {
  std::vector<std::string> words = OnCallWords(platform::Current().OnCallCommandText(), caller);
  if (words.empty()) return "";
  // Dropping the started program lets it go: it runs on and is reaped.
  return platform::Current().StartProgram(words) != nullptr ? "" : words.front();
}

}  // namespace modem
