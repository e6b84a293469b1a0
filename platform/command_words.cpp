/*
 * Splits a command line into words by shell-like quoting rules, and puts values in place of keys
 * inside finished words. Filling works on words already split, so a value with blanks or quotes
 * stays within its word. The SplitCommand that takes only the text looks up HOME and leaves the
 * work to the other.
 */
#include "platform/command_words.h"

#include <cstdlib>
#include <utility>

namespace platform {

namespace {

bool Separator(char c) { return c == ' ' || c == '\t'; }

// An unquoted "~" that starts a word and stands for the home folder: the
// word is "~" alone or goes on with "/" ("~user" is left as it is).
bool HomeTilde(const std::string& text, size_t i) {
  return text[i] == '~' && (i + 1 == text.size() || text[i + 1] == '/' || Separator(text[i + 1]));
}

}  // namespace

std::vector<std::string> SplitCommand(const std::string& text) {
  const char* home = std::getenv("HOME");
  return SplitCommand(text, home != nullptr ? home : "");
}

std::vector<std::string> SplitCommand(const std::string& text, const std::string& home) {
  std::vector<std::string> words;
  std::string word;
  // Kept apart from word's length so that a quoted empty word counts: a '' b gives three words.
  bool in_word = false;
  char quote = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // Tested before the backslash, which is an ordinary character in single quotes: 'a\b' stays
    // a\b, while "a\b" becomes ab.
    if (quote == '\'') {
      if (c == '\'')
        quote = 0;
      else
        word += c;
    } else if (c == '\\' && i + 1 < text.size()) {
      word += text[++i];
      in_word = true;
    } else if (quote == '"') {
      if (c == '"')
        quote = 0;
      else
        word += c;
    } else if (c == '\'' || c == '"') {
      quote = c;
      in_word = true;
    } else if (Separator(c)) {
      if (in_word) words.push_back(word);
      word.clear();
      in_word = false;
    } else {
      // With home /home/u, ~/bin becomes /home/u/bin, but the tilde in a~ stays, as does any tilde
      // when home is empty.
      word += !in_word && !home.empty() && HomeTilde(text, i) ? home : std::string(1, c);
      in_word = true;
    }
  }
  // A quote left open ends with the text, and its word is kept.
  if (in_word) words.push_back(word);
  return words;
}

bool FillPlaceholders(std::vector<std::string>& words, std::initializer_list<Placeholder> placeholders) {
  bool placed = false;
  for (std::string& word : words) {
    std::string out;
    for (size_t i = 0; i < word.size();) {
      const Placeholder* found = nullptr;
      for (const Placeholder& p : placeholders)
        if (word.compare(i, p.key.size(), p.key) == 0) found = &p;
      if (found == nullptr) {
        out += word[i++];
        continue;
      }
      // The value goes straight to out and is not searched again, so a name that contains
      // "{number}" keeps it as text. Keys must not be empty, or i would not move on.
      out += found->value;
      i += found->key.size();
      placed = true;
    }
    word = std::move(out);
  }
  return placed;
}

}  // namespace platform
