// The fake platform's screen, keys, clock and programs with the Linux
// printer, which takes its target from RINGLORE_PRINTER: for the tests of
// printing to a file or through a command from a whole screen.
#pragma once

#include <functional>

#include "platform/linux/printer.h"
#include "tests/support/forwarding_platform.h"

namespace testing_support {

class RealPrinterPlatform final : public ForwardingPlatform {
 public:
  using ForwardingPlatform::ForwardingPlatform;

  void SleepMs(double ms) override {
    if (on_sleep) on_sleep(ms);
    fake_.SleepMs(ms);
  }
  platform::Printer& LinePrinter() override { return printer; }

  platform::LinuxPrinter printer;
  // Called before each sleep, to see what a held message shows.
  std::function<void(double)> on_sleep;
};

}  // namespace testing_support
