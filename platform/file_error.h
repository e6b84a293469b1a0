// The reason a file operation failed, as the messages of the command-line
// operations give it: "no room left on the device", "permission denied".
#pragma once

#include <string>

namespace platform {

// errno as a reason; EMLINK stands for a file with several hard links,
// which a save refuses.
std::string FileErrorText(int error);

}  // namespace platform
