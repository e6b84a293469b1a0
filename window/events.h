// The wait of every screen: the platform's next event, with what every
// screen shares served on the way (the clock's second, the features that
// hook in beside every screen), so that a screen sees only the events it
// asked for.
#pragma once

#include <functional>

#include "platform/events.h"
#include "platform/platform.h"

namespace window {

// Waits for the next event of a kind in wanted (or until_ms, on the
// platform's MonotonicMs, which gives the timer event with id 0). On the
// way, every event is first offered to the hooks, in the order they were
// added; one that returns true took it. A second's event runs the clock
// handler while the clock is on, and is returned too when wanted.
platform::Event NextEvent(platform::EventKinds wanted, double until_ms = platform::kNoDeadline);

// A feature that works beside every screen (an incoming call's window, a
// sync in the background) hooks into the wait for the kinds it names.
using EventHook = std::function<bool(const platform::Event&)>;
int AddEventHook(platform::EventKinds kinds, EventHook hook);
void RemoveEventHook(int id);
// Forgets every hook (tests).
void RemoveEventHooksForTest();

// Runs the clock for a second that began (the clock handler while the
// clock is on); the platform's own waits (a print command's end) run it
// through Platform::SetSecondHandler.
void ServeSecond();

// Runs another program that takes the terminal (the shell, the viewer).
// Meanwhile the platform goes on serving the hooks the serial line's bytes
// and their timers, with TerminalAway() true: a hook logs what it must and
// draws nothing then.
platform::RunResult WhileAway(const std::function<platform::RunResult()>& run);
bool TerminalAway();

// Waits ms milliseconds (a held message, a modem's command wait). The clock
// is served, and so are the hooks' serial-line bytes and timers: a call
// that comes meanwhile is logged and shown at once. Keys stay typed ahead
// and every other event stays pending for the next screen's wait.
void WaitMs(double ms);

}  // namespace window
