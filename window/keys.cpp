/*
 * Picks single character codes out of key texts and splits a text into the keys it queues on the
 * platform; a character 0 at the very end gives no key.
 */
#include "window/keys.h"

#include <vector>

#include "platform/platform.h"

namespace window {

int CharAt(const std::string& text, int n) {
  if (n < 1 || n > static_cast<int>(text.size())) return -1;
  return static_cast<unsigned char>(text[n - 1]);
}

void StuffKeys(const std::string& text) {
  std::vector<std::string> keys;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\0') {
      keys.emplace_back(1, text[i]);
    } else if (i + 1 < text.size()) {
      keys.push_back(platform::Ext(static_cast<unsigned char>(text[++i])));
    }
  }
  platform::Current().StuffKeys(keys);
}

}  // namespace window
