#include "window/events.h"

#include <algorithm>
#include <vector>

#include "platform/platform.h"
#include "window/dialog.h"

namespace window {
namespace {

using platform::Event;
using platform::EventKind;
using platform::EventKinds;

struct Hook {
  int id;
  EventKinds kinds;
  EventHook serve;
};
std::vector<Hook> hooks;
int last_hook_id = 0;
// Another program has the terminal: only the line's bytes and the timers
// reach the hooks.
bool away = false;
constexpr EventKinds kAwayKinds{EventKind::kSerial, EventKind::kTimer};

EventKinds HookKinds() {
  EventKinds kinds;
  for (const Hook& h : hooks) kinds = kinds | h.kinds;
  return kinds;
}

bool HookTakes(const Event& event) {
  // A copy: a hook may add or remove hooks.
  std::vector<Hook> now = hooks;
  for (const Hook& h : now)
    if (h.kinds.Has(event.kind) && h.serve(event)) return true;
  return false;
}

}  // namespace

// The clock runs once a second between steps. The second is taken even
// while the clock is off, so that switching it on again does not fire at
// once for a second long gone.
void ServeSecond() {
  State.clockDue = false;
  if (State.clockOn && State.clockHandler != nullptr) State.clockHandler();
}

namespace {

// Waits for a wanted event or the deadline, serving the clock and handing
// the hooks the events of the kinds in served.
Event Serve(EventKinds wanted, EventKinds served, double until_ms) {
  EventKinds waited = wanted | served | EventKinds{EventKind::kSecond};
  if (State.clockDue) ServeSecond();
  for (;;) {
    Event event = platform::Current().WaitEvent(waited, until_ms);
    if (event.kind == EventKind::kTimer && event.id == 0) return event;  // the deadline
    if (event.kind == EventKind::kSecond) ServeSecond();
    if (served.Has(event.kind) && HookTakes(event)) continue;
    if (wanted.Has(event.kind)) return event;
    // Bytes and output nobody took would be ready again at once: they stay
    // pending, unwatched for the rest of this wait.
    if (event.kind == EventKind::kSerial || event.kind == EventKind::kProgramOutput)
      waited = waited.Without(event.kind);
  }
}

}  // namespace

Event NextEvent(EventKinds wanted, double until_ms) { return Serve(wanted, HookKinds(), until_ms); }

int AddEventHook(EventKinds kinds, EventHook hook) {
  hooks.push_back({++last_hook_id, kinds, std::move(hook)});
  return last_hook_id;
}

void RemoveEventHook(int id) {
  std::erase_if(hooks, [id](const Hook& h) { return h.id == id; });
}

void RemoveEventHooksForTest() { hooks.clear(); }

platform::RunResult WhileAway(const std::function<platform::RunResult()>& run) {
  platform::Platform& p = platform::Current();
  struct Away {
    explicit Away(platform::Platform& p) : p(p) {
      away = true;
      p.ServeWhileAway(kAwayKinds, [](const Event& event) { HookTakes(event); });
    }
    ~Away() {
      p.ServeWhileAway({}, nullptr);
      away = false;
    }
    platform::Platform& p;
  } guard(p);
  return run();
}

bool TerminalAway() { return away; }

void WaitMs(double ms) {
  // Nothing is wanted, so keys are not even looked at: they stay typed
  // ahead for the screen's next read.
  Serve({}, HookKinds() & EventKinds{EventKind::kSerial, EventKind::kTimer}, platform::Current().MonotonicMs() + ms);
}

}  // namespace window
