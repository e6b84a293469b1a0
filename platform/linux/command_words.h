// Finding the program of a command the user names in the environment; the
// command's words come from SplitCommand.
#pragma once

#include <string>

#include "platform/command_words.h"

namespace platform {

// True when program names an executable file: a name with a slash is taken
// as it is, a bare name is looked up in the directories of path (PATH).
bool FindProgram(const std::string& program, const char* path);

}  // namespace platform
