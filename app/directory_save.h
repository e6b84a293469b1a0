// Saving the directory from the main screen.
#pragma once

namespace app {

// Writes the directory to PHONELIS under a "Please Wait" dialog, then
// redraws the page (ShowPage) and returns; the caller goes back to the
// main loop. A failed save leaves the file and the entries in memory as
// they were, shows the disk error message and continues at the main loop.
// The first save after a damaged load keeps the old file aside and says
// where, once.
void SaveDirectory();

}  // namespace app
