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
  // A wait that takes no keys is a pause.
  platform::Event WaitEvent(platform::EventKinds wanted, double until_ms) override {
    if (!wanted.Has(platform::EventKind::kKey)) {
      std::string row = fake_.RowText(8);  // the row of ShowMessage's text
      if (row.find_first_not_of(' ') != std::string::npos && (seen.empty() || seen.back() != row)) seen.push_back(row);
    }
    return fake_.WaitEvent(wanted, until_ms);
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
