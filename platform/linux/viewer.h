// The text viewer that shows the help and the call log: less, or the
// program (and its options) named by RINGLORE_VIEWER. It is started
// directly, with the help topic as its start-up search ("+/pattern", which
// less, more, most and vi all take), so it opens at that topic.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The search text (UTF-8) as a pattern that matches it literally: regular
// expression characters get a backslash, and a leading ! or @, which less
// would take as a search modifier, is put in brackets.
std::string LiteralPattern(const std::string& text);

// The viewer's words for a file and a search text in code page 437 ("" for
// none). variable is RINGLORE_VIEWER, null or empty for less.
std::vector<std::string> ViewerCommand(const char* variable, const std::string& path, const std::string& search);

}  // namespace platform
