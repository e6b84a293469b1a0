// The key wait of the screens that have a help topic: the shared key
// routine with F1 opening the help viewer at the screen's topic.
#pragma once

#include <string>

namespace core {

// window::PollKey, and on F1 the help viewer at helpTopic. The key comes
// back in every case, F1 included (window::State.HelpRequested set), so a
// screen that also moves its dialog on F1 still can.
std::string NextKey(const std::string& helpTopic);

}  // namespace core
