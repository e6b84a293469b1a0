#include "platform/command_words.h"

#include <utility>

namespace platform {

std::vector<std::string> SplitCommand(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  char quote = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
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
    } else if (c == ' ' || c == '\t') {
      if (in_word) words.push_back(word);
      word.clear();
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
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
      out += found->value;
      i += found->key.size();
      placed = true;
    }
    word = std::move(out);
  }
  return placed;
}

}  // namespace platform
