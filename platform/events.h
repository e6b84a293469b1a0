// What the platform's one wait returns: a key, bytes on the serial line, a
// started program's output or end, a change in a watched folder, a timer,
// the clock's next second. A wait names the kinds it wants; the others stay
// pending for a later wait that wants them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>

namespace platform {

enum class EventKind : uint8_t {
  kKey,            // a key typed: Event::key is its key text
  kSerial,         // bytes wait in the serial line's receive buffer; comes again while any are left
  kProgramOutput,  // a held started program wrote output; Event::id is its Id()
  kProgramExit,    // a held started program ended; Event::id is its Id(); once a program
  kFolderChanged,  // a watched folder changed; Event::id is the watch; changes until the wait are one
  kTimer,          // a timer is due: Event::id is its id, or 0 for the wait's own deadline
  kSecond,         // a second of the clock began; seconds begun since the last one are one
};

// A set of event kinds.
class EventKinds {
 public:
  constexpr EventKinds() = default;
  constexpr EventKinds(std::initializer_list<EventKind> kinds) {
    for (EventKind kind : kinds) bits_ |= Bit(kind);
  }
  constexpr bool Has(EventKind kind) const { return (bits_ & Bit(kind)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr EventKinds operator|(EventKinds other) const { return FromBits(bits_ | other.bits_); }
  constexpr EventKinds operator&(EventKinds other) const { return FromBits(bits_ & other.bits_); }
  constexpr EventKinds Without(EventKind kind) const { return FromBits(bits_ & ~Bit(kind)); }

 private:
  static constexpr uint32_t Bit(EventKind kind) { return uint32_t{1} << static_cast<unsigned>(kind); }
  static constexpr EventKinds FromBits(uint32_t bits) {
    EventKinds k;
    k.bits_ = bits;
    return k;
  }
  uint32_t bits_ = 0;
};

struct Event {
  EventKind kind = EventKind::kKey;
  std::string key;  // kKey
  int id = 0;       // kTimer, kFolderChanged, kProgramOutput, kProgramExit
};

// A wait without a deadline.
inline constexpr double kNoDeadline = std::numeric_limits<double>::infinity();

}  // namespace platform
