// The printer on Linux (placeholder until the printer side lands).
#pragma once

#include "platform/platform.h"

namespace platform {

class LinuxPrinter final : public Printer {
 public:
  bool Begin() override { return false; }
  bool Write(const std::string&) override { return false; }
  bool End() override { return false; }
  void Abort() override {}
};

}  // namespace platform
