#include "accessories/key_loop.h"

#include "core/viewers.h"
#include "window/dialog.h"

namespace accessories {

void ServeKeys(const std::string& helpTopic, const std::function<void(const std::string&)>& handle) {
  for (;;) {
    window::PollKey();
    if (window::State.KeyText.empty()) continue;
    if (window::State.HelpRequested)
      core::HelpViewer(helpTopic);
    else
      handle(window::State.KeyText);
  }
}

}  // namespace accessories
