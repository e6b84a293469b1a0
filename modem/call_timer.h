// The call timer: run once a second by the clock event, it writes the time
// of day (and, during a call, the elapsed time) straight into screen row 25,
// outside the windows.
#pragma once

namespace modem {

void CallTimer();

}  // namespace modem
