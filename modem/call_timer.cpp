// The row-25 clock. The elapsed time of a call joins it with the dialer.
#include "modem/call_timer.h"

#include "app/startup_flags.h"
#include "window/helpers.h"

namespace modem {

namespace {
// Colours are set only on a colour display; a monochrome one keeps the
// plain text attribute.
int Colour(int fg) {
  int attr = 0x07;
  if (app::MonoDisplay == 0) window::MakeAttr(fg, 0, attr);
  return attr;
}
}  // namespace

void CallTimer() {
  window::VideoWrite(" Current Time:  ", 25, 27, Colour(14));
  window::VideoWrite(window::TimeText() + " ", 25, 43, Colour(15));
}

}  // namespace modem
