// VWSQ: the application's entry to the window manager. On DOS these gave
// memory back from the program's heap reserve before the library allocated
// its buffers; here the heap serves both, so only the size check remains.
#include "window/win.h"

namespace window {

void MemWinInit(int rows, int cols, int& err) {
  long bytes = 0;
  WinMemNeeded(rows, cols, bytes, err);
  if (err != 0) {
    err = -1;
    return;
  }
  WinInit(rows, cols, err);
}

void MemWinOpen(int rows, int cols, int top, int left, int bottom, int right, int& handle, int& err) {
  long bytes = 0;
  WinMemNeeded(rows, cols, bytes, err);
  if (err != 0) {
    err = -1;
    return;
  }
  WinOpen(rows, cols, top, left, bottom, right, handle, err);
}

}  // namespace window
