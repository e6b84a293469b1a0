// The application's own state for the whole run. A fresh state is
// `State = {}`.
#pragma once

#include <string>

namespace app {

struct AppState {
  // Set by start-up with the modem message: the first pass hides window 1.
  bool ModemMessageFlag = false;
  // The main screen waits for its key: an incoming call moves the
  // highlight to its entry then.
  bool AtMainScreen = false;
  // rlore --dial's number or tel: URI, dialled by the first pass after the
  // modem set-up; "" for none.
  std::string DialAtStart;
  // RINGLORE_VDIR: the folder of vCards kept in step while the screen
  // runs; "" for none.
  std::string VdirFolder;
};

extern AppState State;

}  // namespace app
