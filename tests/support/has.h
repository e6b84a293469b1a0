// Whether a text holds a part: the short form the screen, log and output
// checks of the tests read best with.
#pragma once

#include <string>

namespace testing_support {

inline bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace testing_support
