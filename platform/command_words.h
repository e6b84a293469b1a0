// Commands that the user names in the environment (the printer's spooler,
// the viewer, the dial and hang-up commands) are split into words here and
// started directly, so no shell ever reads them.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Blanks and tabs separate words; '...' keeps everything inside it, "..."
// everything but a backslash escape, and a backslash outside '...' takes the
// next character as it is. An unclosed quote runs to the end.
std::vector<std::string> SplitCommand(const std::string& text);

}  // namespace platform
