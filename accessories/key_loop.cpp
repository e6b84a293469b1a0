/*
 * Feeds keys to a screen's handler in an endless loop, dropping a key when HelpRequested is set.
 */
#include "accessories/key_loop.h"

#include "core/key_wait.h"
#include "window/dialog.h"

namespace accessories {

void ServeKeys(const std::string& helpTopic, const std::function<void(const std::string&)>& handle) {
  for (;;) {
    std::string key = core::NextKey(helpTopic);
    if (!window::State.HelpRequested) handle(key);
  }
}

}  // namespace accessories
