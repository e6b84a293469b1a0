// The key loop of the accessory screens that read keys through NextKey.
#pragma once

#include <functional>
#include <string>

namespace accessories {

// Reads keys without end: F1 opens the help viewer at helpTopic, every
// other key goes to handle. The screen is left only by a jump back to the
// main loop.
[[noreturn]] void ServeKeys(const std::string& helpTopic, const std::function<void(const std::string&)>& handle);

}  // namespace accessories
