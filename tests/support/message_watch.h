// A fake platform that notes what the message row shows whenever the
// program pauses: a message that is shown for a while and then hidden again
// leaves no trace on the final screen, but every pause sees it.
#pragma once

#include <string>
#include <vector>

#include "tests/support/forwarding_platform.h"

namespace testing_support {

class MessageWatch final : public ForwardingPlatform {
 public:
  using ForwardingPlatform::ForwardingPlatform;
  void SleepMs(double ms) override {
    std::string row = fake_.RowText(8);  // the row of ShowMessage's text
    if (row.find_first_not_of(' ') != std::string::npos && (seen.empty() || seen.back() != row)) seen.push_back(row);
    fake_.SleepMs(ms);
  }
  // Rows that hold text, once for each time they changed.
  std::vector<std::string> seen;

  // The rows seen that contain text.
  std::vector<std::string> Containing(const std::string& text) const {
    std::vector<std::string> out;
    for (const std::string& row : seen)
      if (row.find(text) != std::string::npos) out.push_back(row);
    return out;
  }
};

}  // namespace testing_support
