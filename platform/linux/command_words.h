// Commands that the user names in the environment (the printer's spooler,
// the viewer) are split into words here and started directly, so no shell
// ever reads them.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Blanks and tabs separate words; '...' keeps everything inside it, "..."
// everything but a backslash escape, and a backslash outside '...' takes the
// next character as it is. An unclosed quote runs to the end.
std::vector<std::string> SplitCommand(const std::string& text);

// True when program names an executable file: a name with a slash is taken
// as it is, a bare name is looked up in the directories of path (PATH).
bool FindProgram(const std::string& program, const char* path);

}  // namespace platform
