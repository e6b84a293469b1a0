// Writing a whole buffer to a descriptor, for the platform's own sources:
// the files, the standard output and the terminal.
#pragma once

#include <string_view>

namespace platform {

// Writes every byte, going on after an interrupted or partial write; false
// when a write fails (a full disk, a terminal that went away).
bool WriteAll(int fd, std::string_view bytes);

}  // namespace platform
