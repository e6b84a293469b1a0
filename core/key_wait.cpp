#include "core/key_wait.h"

#include "core/viewers.h"
#include "window/dialog.h"

namespace core {

std::string NextKey(const std::string& helpTopic) {
  window::PollKey();
  if (window::State.HelpRequested) HelpViewer(helpTopic);
  return window::State.KeyText;
}

}  // namespace core
