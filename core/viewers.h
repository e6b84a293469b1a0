// The call log and the help text, both shown by the external viewer; every
// screen opens the help at its own topic on F1.
#pragma once

#include <string>

namespace core {

// V: DIALLOG.LOG in the viewer.
void LogViewer();
// README.DOC in the viewer, opened at the topic.
void HelpViewer(const std::string& topic);

}  // namespace core
