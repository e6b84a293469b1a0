// Reads arbitrary bytes as CONFDAT.DAT and checks what any reading must
// give: the defaults for a damaged file, a known speed for a good one, and
// a file that, written back, reads again to the same settings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the command line: a speed switch and its speed.
  const bool speed_switch = (data[0] & 1) != 0;
  const long start_speed = (data[0] & 2) != 0 ? 9600 : 1200;
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  core::SettingsRecord settings;
  settings.dialPrefix = "left over";
  settings.modemSpeed = start_speed;
  bool ok = core::ParseSettings(bytes, speed_switch, settings);
  if (!ok) {
    core::SettingsRecord defaults;
    defaults.modemSpeed = start_speed;
    if (!(settings == defaults)) std::abort();
    return 0;
  }
  long speed = settings.modemSpeed;
  if (speed != 300 && speed != 1200 && speed != 2400 && speed != 9600) std::abort();
  if (speed_switch && speed != start_speed) std::abort();
  if (settings.dialPrefix == "none" || settings.modemSetup == "none") std::abort();
  std::string written = core::FormatSettings(settings);
  core::SettingsRecord again;
  again.modemSpeed = 300;
  if (!core::ParseSettings(written, false, again) || !(again == settings)) std::abort();
  if (core::FormatSettings(again) != written) std::abort();
  return 0;
}
