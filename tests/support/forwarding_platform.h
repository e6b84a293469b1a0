// A platform that hands every call it must answer to a fake platform, for
// tests that put one real device or a real clock in front of the fake's
// screen and keys: they override only what they replace. Files and the
// calls with a default stay the platform's own, as in the fake.
#pragma once

#include <cstdint>
#include <string>

#include "platform/fake/fake_platform.h"

namespace testing_support {

class ForwardingPlatform : public platform::Platform {
 public:
  explicit ForwardingPlatform(platform::FakePlatform& fake) : fake_(fake) {}

  platform::VideoMemory& Video() override { return fake_.Video(); }
  void SetCursor(const platform::CursorShape& cursor) override { fake_.SetCursor(cursor); }
  bool ColorDisplay() const override { return fake_.ColorDisplay(); }
  void Flush() override { fake_.Flush(); }
  void PlainScreen(const std::string& text) override { fake_.PlainScreen(text); }
  void Shutdown() override { fake_.Shutdown(); }
  platform::Event WaitEvent(platform::EventKinds wanted, double until_ms) override {
    return fake_.WaitEvent(wanted, until_ms);
  }
  double MonotonicMs() override { return fake_.MonotonicMs(); }
  platform::DateTime Now() override { return fake_.Now(); }
  double Random() override { return fake_.Random(); }
  void Randomize(uint32_t seed) override { fake_.Randomize(seed); }
  platform::SerialPort& Serial() override { return fake_.Serial(); }
  platform::Printer& LinePrinter() override { return fake_.LinePrinter(); }
  platform::RunResult RunShell() override { return fake_.RunShell(); }
  platform::RunResult RunViewer(const std::string& path, const std::string& search) override {
    return fake_.RunViewer(path, search);
  }

 protected:
  platform::FakePlatform& fake_;
};

}  // namespace testing_support
