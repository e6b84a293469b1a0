// ELAPSEDT: the time a call has lasted, from two times of day.
#pragma once

#include <string>

namespace modem {

// start and now as hh:mm:ss; the result as hh:mm:ss. A now earlier than
// start means the call passed midnight once.
std::string ELAPSEDT(const std::string& start, const std::string& now);

}  // namespace modem
