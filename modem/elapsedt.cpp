/*
 * Subtracts in whole seconds: 23:59:50 to 00:00:10 gives -86380, and adding 86400 makes it 20.
 */
#include "modem/elapsedt.h"

#include "window/date_time.h"

namespace modem {

std::string ELAPSEDT(const std::string& start, const std::string& now) {
  long from = window::HMSToSecs(start), to = window::HMSToSecs(now);
  long seconds = to < from ? to - from + 86400 : to - from;
  return window::SecsToHMS(seconds);
}

}  // namespace modem
