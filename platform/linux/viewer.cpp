#include "platform/linux/viewer.h"

#include <cstdlib>
#include <string_view>

#include "platform/cp437.h"
#include "platform/linux/command_words.h"
#include "platform/linux/linux_platform.h"

namespace platform {

std::string LiteralPattern(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (i == 0 && (c == '!' || c == '@')) {
      out += std::string("[") + c + "]";
    } else {
      if (std::string_view("\\^$.[]|()*+?{}").find(c) != std::string_view::npos) out += '\\';
      out += c;
    }
  }
  return out;
}

std::vector<std::string> ViewerCommand(const char* variable, const std::string& path, const std::string& search) {
  std::vector<std::string> argv;
  if (variable != nullptr) argv = SplitCommand(variable);
  if (argv.empty()) argv = {"less"};
  if (!search.empty()) argv.push_back("+/" + LiteralPattern(Cp437ToUtf8(search)));
  argv.push_back(path);
  return argv;
}

bool LinuxPlatform::ViewerFound() {
  std::vector<std::string> argv = ViewerCommand(std::getenv("RINGLORE_VIEWER"), "", "");
  return FindProgram(argv[0], std::getenv("PATH"));
}

// A viewer that is not there counts as not started before the terminal is
// handed over, so the screen does not blink on the way to the message.
RunResult LinuxPlatform::RunViewer(const std::string& path, const std::string& search) {
  if (!ViewerFound()) return RunResult{};
  return RunChild(ViewerCommand(std::getenv("RINGLORE_VIEWER"), path, search));
}

}  // namespace platform
