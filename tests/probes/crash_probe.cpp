// crash_probe: a test-only program that takes its terminal as rlore does and
// then dies the way its argument names (segv, bus, overflow, abort,
// terminate, throw), for the test of the last-resort terminal restore.
// Nothing in rlore itself can be made to crash on purpose.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>

#include "app/startup.h"
#include "platform/linux/linux_platform.h"

namespace {

// The real platform, except that the first wait (for a key or a moment of
// the opening screen's animation) shows what was drawn and then throws an
// exception that nothing in the program catches, from inside Run.
class ThrowingPlatform final : public platform::Platform {
 public:
  explicit ThrowingPlatform(platform::LinuxPlatform& real) : real_(real) {}

  platform::VideoMemory& Video() override { return real_.Video(); }
  void SetCursor(const platform::CursorShape& cursor) override { real_.SetCursor(cursor); }
  bool ColorDisplay() const override { return real_.ColorDisplay(); }
  void Flush() override { real_.Flush(); }
  void PlainScreen(const std::string& text) override { real_.PlainScreen(text); }
  void Shutdown() override { real_.Shutdown(); }
  platform::Event WaitEvent(platform::EventKinds, double) override { Throw(); }
  double MonotonicMs() override { return real_.MonotonicMs(); }
  platform::DateTime Now() override { return real_.Now(); }
  double Random() override { return real_.Random(); }
  void Randomize(uint32_t seed) override { real_.Randomize(seed); }
  platform::SerialPort& Serial() override { return real_.Serial(); }
  platform::Printer& LinePrinter() override { return real_.LinePrinter(); }
  platform::RunResult RunShell() override { return real_.RunShell(); }
  platform::RunResult RunViewer(const std::string& path, const std::string& search) override {
    return real_.RunViewer(path, search);
  }

 private:
  [[noreturn]] void Throw() {
    real_.Flush();
    throw std::runtime_error("crash_probe: an exception out of Run");
  }

  platform::LinuxPlatform& real_;
};

// Runs out of stack: each frame holds a page that the compiler may not drop
// and the addition after the call keeps it from becoming a loop.
[[gnu::noinline]] int Recurse(volatile int& depth) {
  volatile char frame[4096];
  frame[0] = static_cast<char>(depth);
  depth = depth + 1;
  if (depth < 0) return 0;
  return Recurse(depth) + frame[0];
}

}  // namespace

int main(int argc, char** argv) {
  const std::string how = argc > 1 ? argv[1] : "";
  platform::LinuxPlatform linux_platform;
  std::string err = linux_platform.Open();
  if (!err.empty()) {
    std::fprintf(stderr, "crash_probe: %s\n", err.c_str());
    return 2;
  }
  if (how == "throw") {
    ThrowingPlatform throwing(linux_platform);
    platform::SetCurrent(&throwing);
    return app::Run("/N");
  }
  // A coloured line with the cursor hidden, as the main screen has it.
  const std::string text = "crash_probe";
  for (size_t i = 0; i < text.size(); ++i)
    linux_platform.Video()[i] = platform::Cell{static_cast<uint8_t>(text[i]), 0x1F};
  linux_platform.Flush();
  if (how == "segv") raise(SIGSEGV);
  if (how == "bus") raise(SIGBUS);
  if (how == "abort") std::abort();
  if (how == "terminate") std::terminate();
  if (how == "overflow") {
    volatile int depth = 0;
    return Recurse(depth);
  }
  std::fprintf(stderr, "crash_probe: unknown crash '%s'\n", how.c_str());
  return 2;
}
