#include "accessories/key_loop.h"

#include "app/features.h"
#include "window/dialog.h"

namespace accessories {

void ServeKeys(const std::string& helpTopic, const std::function<void(const std::string&)>& handle) {
  for (;;) {
    window::PollKey();
    if (window::KeyText.empty()) continue;
    if (window::HelpRequested == 1)
      modem::HelpViewer(helpTopic);
    else
      handle(window::KeyText);
  }
}

}  // namespace accessories
