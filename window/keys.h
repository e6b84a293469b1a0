// Key texts as the keyboard gives them: one character, or code 0 and the
// scan code of an extended key (the scan codes are named in platform.h).
#pragma once

#include <string>

namespace window {

// Code of the n-th character (1-based), -1 outside the text.
int CharAt(const std::string& text, int n);

// True for an extended key: code 0 followed by its scan code.
inline bool IsExtended(const std::string& key) { return key.size() == 2 && key[0] == '\0'; }
// The scan code of an extended key, 0 for any other key.
inline int ScanCode(const std::string& key) { return IsExtended(key) ? static_cast<unsigned char>(key[1]) : 0; }

// The keys of text are read next, replacing waiting keys (at most 15); a
// character 0 and the next character make one extended key.
void StuffKeys(const std::string& text);

}  // namespace window
