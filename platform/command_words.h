// Commands that the user names in the environment (the printer's spooler,
// the viewer, the dial and hang-up commands) are split into words here and
// started directly, so no shell ever reads them.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Blanks and tabs separate words; '...' keeps everything inside it, "..."
// everything but a backslash escape, and a backslash outside '...' takes the
// next character as it is. An unclosed quote runs to the end. A word that
// begins with an unquoted "~" followed by "/" (or "~" alone) begins with
// the home folder instead, as in a shell; without a home folder it stays.
std::vector<std::string> SplitCommand(const std::string& text);
// The same with the home folder given (HOME for the one above).
std::vector<std::string> SplitCommand(const std::string& text, const std::string& home);

// A placeholder of a command's words ("{}", "{number}") and its text.
struct Placeholder {
  std::string_view key;
  std::string_view value;
};

// Every placeholder in every word replaced by its text, at most once per
// place and never again inside a text put in: a value cannot bring in a
// placeholder or a word of its own. True when any word had one.
bool FillPlaceholders(std::vector<std::string>& words, std::initializer_list<Placeholder> placeholders);

}  // namespace platform
