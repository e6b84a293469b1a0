#include "window/retrace.h"

#include "window/events.h"

namespace window {
namespace {

// One round of RetraceDelay: 25 scan lines of a 31.5 kHz display.
constexpr double kRetraceUnitMs = 25.0 / 31.5;

}  // namespace

void RetraceDelay(int n) {
  if (n <= 0) return;
  WaitMs(n * kRetraceUnitMs);
}

}  // namespace window
