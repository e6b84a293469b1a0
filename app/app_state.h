// The application's own state for the whole run. A fresh state is
// `State = {}`.
#pragma once

#include <string>

namespace app {

struct AppState {
  // Set by start-up with the modem message: the first pass hides window 1.
  bool ModemMessageFlag = false;
  // rlore --dial's number or tel: URI, dialled by the first pass after the
  // modem set-up; "" for none.
  std::string DialAtStart;
};

extern AppState State;

}  // namespace app
