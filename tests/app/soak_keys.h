// The keystroke soak's user: tells from video memory which screen is up and
// picks a random key from a fixed seed, weighted towards that screen's own
// keys, with now and then a key from the whole keyboard and a pause that
// lets the virtual clock run.
#pragma once

#include <random>
#include <string>

#include "platform/fake/fake_platform.h"

namespace soak {

enum class Screen {
  kOpening,     // the opening screen's "PRESS x TO CONTINUE"
  kLineEditor,  // a field of the line editor (the cursor shows)
  kMain,
  kFind,
  kDelete,
  kSetupMenu,
  kCalculator,
  kAreaCodes,
  kTimeZones,
  kHangman,
  kCalendar,
  kKeypad,
  kReadyToDial,
  kDialing,
  kMemo,
  kPrint,  // the question before the directory is printed
  kOther,  // a screen the soak has no weights for
};
inline constexpr int kScreenKinds = static_cast<int>(Screen::kOther) + 1;

// What the visible rows show, read once a key.
struct View {
  explicit View(platform::FakePlatform& fake);
  std::string cells;  // the 25 visible rows as raw code page 437 bytes, 80 a row
  bool cursor = false;
  Screen screen = Screen::kOther;
  char opening_letter = 0;  // the letter the opening screen waits for
};

const char* ScreenName(Screen screen);

// A key, and the virtual seconds to let pass before it.
struct NextKey {
  std::string key;
  double pause_s = 0;
};

class KeyChooser {
 public:
  explicit KeyChooser(uint32_t seed) : rng_(seed) {}
  NextKey Choose(const View& view);
  // While the modem does not answer, the setup menu's U (use) is pressed
  // again and again, as a user retrying would.
  void SetModemFailing(bool on) { modem_failing_ = on; }

 private:
  std::string ForScreen(const View& view);
  std::string AnyKey();
  std::string OneOf(const std::string& chars);
  bool Chance(double p);
  int Below(int n);

  std::mt19937 rng_;
  bool modem_failing_ = false;
};

// A readable name of a key text for failure reports.
std::string KeyName(const std::string& key);

}  // namespace soak
