// The current platform and the keyboard's stuffed-key queue, shared by the
// Linux and the test side.
#include "platform/platform.h"

#include <cstdlib>

namespace platform {
namespace {
Platform* current_platform = nullptr;
}  // namespace

Platform& Current() {
  if (current_platform == nullptr) std::abort();  // main() or the test sets it first
  return *current_platform;
}

void SetCurrent(Platform* platform) { current_platform = platform; }

double Platform::SecondsOfDay() {
  DateTime now = Now();
  return now.hour * 3600.0 + now.minute * 60.0 + now.second;
}

std::unique_ptr<StartedProgram> Platform::StartProgram(const std::vector<std::string>& /*argv*/) { return nullptr; }

bool Platform::CheckSerialDevice(const std::string& device, long /*speed*/, std::string& report) {
  report += device + ": this platform cannot check a serial device\n";
  return false;
}

std::string Ext(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

// Like the BIOS buffer: the new keys replace every key still waiting, and the
// buffer holds at most 15.
void Platform::StuffKeys(const std::vector<std::string>& keys) {
  if (keys.empty()) return;
  DiscardTypedAhead();
  stuffed_.clear();
  for (const auto& key : keys) {
    if (stuffed_.size() == 15) break;
    stuffed_.push_back(key);
  }
}

bool Platform::TakeStuffed(std::string& key) {
  if (stuffed_.empty()) return false;
  key = stuffed_.front();
  stuffed_.erase(stuffed_.begin());
  return true;
}

int Platform::SetTimer(double at_ms) {
  timers_[++last_timer_id_] = at_ms;
  return last_timer_id_;
}

void Platform::CancelTimer(int id) { timers_.erase(id); }

bool Platform::NextTimer(double& at_ms, int& id) const {
  if (timers_.empty()) return false;
  auto first = timers_.begin();
  for (auto t = timers_.begin(); t != timers_.end(); ++t)
    if (t->second < first->second) first = t;
  at_ms = first->second;
  id = first->first;
  return true;
}

bool Platform::TimeEvent(EventKinds wanted, double now_ms, double until_ms, long second, Event& event) {
  event = Event{};
  double at = 0;
  if (wanted.Has(EventKind::kTimer) && NextTimer(at, event.id) && at <= now_ms) {
    timers_.erase(event.id);
    event.kind = EventKind::kTimer;
    return true;
  }
  event.id = 0;
  // A second that began comes before the deadline that ends the wait, so
  // that the clock is current when the waiter goes on.
  if (wanted.Has(EventKind::kSecond) && second != last_second_) {
    last_second_ = second;
    event.kind = EventKind::kSecond;
    return true;
  }
  if (now_ms >= until_ms) {
    event.kind = EventKind::kTimer;  // the wait's own deadline
    return true;
  }
  return false;
}

void Platform::ServeSecondWithin(long second) {
  if (second == last_second_) return;
  last_second_ = second;
  if (second_handler_) second_handler_();
}

void Platform::NoteTyped(const std::string& key) {
  if (key.size() == 2 && key[0] == '\0' && key[1] == kIns) insert_mode_ = !insert_mode_;
}

}  // namespace platform
