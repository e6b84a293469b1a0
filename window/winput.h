// WINPUT: the one-line text editor of every text field. It edits a text in
// place in a window, starting at the window's cursor, scrolls the window's
// view sideways to keep the cursor visible, and returns on one of the keys
// the caller names as ending keys.
#pragma once

#include <string>

namespace window {

// Edits text in window handle from the window's cursor on.
//   allowed:   characters that may be typed; empty: every one from the blank up
//   end_keys:  one-character keys that end the input ("\r\x1B\t", ...)
//   end_scans: extended keys that end the input, one scan code a character
//   max_length: the longest text; 0 or more than the room to the right of
//              the cursor means up to the column before the buffer's last
//   start:     where the cursor starts: characters of text before it, at
//              most the text's length (kAtTextEnd: behind the text)
//   text:      in and out
//   key:       out: the ending key, one character or code 0 and its scan code
// Insert or overwrite follows the keyboard's insert flag, which Ins toggles
// before the editor sees the key and Ctrl-V toggles here; the flag is put
// back as it was on return. Keys come through ReadKey: the clock runs while
// a field is edited, F1 and F10 are the editor's to end on or ignore. With the cursor in the
// buffer's last column nothing is edited and text and key stay as they were.
inline constexpr int kAtTextEnd = 255;
void WinInput(int handle, const std::string& allowed, const std::string& end_keys, const std::string& end_scans,
              int max_length, int start, std::string& text, std::string& key);

}  // namespace window
