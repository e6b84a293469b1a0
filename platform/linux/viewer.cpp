// The text viewer (placeholder until the viewer side lands).
#include "platform/linux/linux_platform.h"

namespace platform {

RunResult LinuxPlatform::RunViewer(const std::string& path, const std::string&) { return RunChild({"less", path}); }

}  // namespace platform
