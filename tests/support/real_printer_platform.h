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

  // A wait that takes no keys is a pause.
  platform::Event WaitEvent(platform::EventKinds wanted, double until_ms) override {
    if (on_sleep && !wanted.Has(platform::EventKind::kKey)) on_sleep(until_ms - fake_.MonotonicMs());
    return fake_.WaitEvent(wanted, until_ms);
  }
  platform::Printer& LinePrinter() override { return printer; }

  platform::LinuxPrinter printer;
  // Called before each pause, to see what a held message shows.
  std::function<void(double)> on_sleep;
};

}  // namespace testing_support
