// The display's retrace as the program's unit of short waits.
#pragma once

namespace window {

// Waits n units of 25 display scan lines (0.794 ms each); the clock runs
// meanwhile, keys typed stay waiting.
void RetraceDelay(int n);

}  // namespace window
