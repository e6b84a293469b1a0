// The fake platform's screen, keys, clock and programs with the Linux
// printer, which takes its target from RINGLORE_PRINTER: for the tests of
// printing to a file or through a command from a whole screen.
#pragma once

#include <functional>

#include "platform/fake/fake_platform.h"
#include "platform/linux/printer.h"

namespace testing_support {

class RealPrinterPlatform final : public platform::Platform {
 public:
  explicit RealPrinterPlatform(platform::FakePlatform& fake) : fake_(fake) {}

  platform::VideoMemory& Video() override { return fake_.Video(); }
  void SetCursor(const platform::CursorShape& cursor) override { fake_.SetCursor(cursor); }
  bool ColorDisplay() const override { return fake_.ColorDisplay(); }
  void Flush() override { fake_.Flush(); }
  void PlainScreen(const std::string& text) override { fake_.PlainScreen(text); }
  void Shutdown() override { fake_.Shutdown(); }
  std::string PollKey() override { return fake_.PollKey(); }
  platform::DateTime Now() override { return fake_.Now(); }
  void SleepMs(double ms) override {
    if (on_sleep) on_sleep(ms);
    fake_.SleepMs(ms);
  }
  double Random() override { return fake_.Random(); }
  void Randomize(uint32_t seed) override { fake_.Randomize(seed); }
  bool ClockTicked() override { return fake_.ClockTicked(); }
  platform::SerialPort& Serial() override { return fake_.Serial(); }
  platform::Printer& LinePrinter() override { return printer; }
  platform::RunResult RunShell() override { return fake_.RunShell(); }
  platform::RunResult RunViewer(const std::string& path, const std::string& search) override {
    return fake_.RunViewer(path, search);
  }

  platform::LinuxPrinter printer;
  // Called before each sleep, to see what a held message shows.
  std::function<void(double)> on_sleep;

 private:
  platform::FakePlatform& fake_;
};

}  // namespace testing_support
