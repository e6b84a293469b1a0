// Placeholder until the feature lands.
#include "app/features.h"

namespace modem {
void LogViewer() {}
void HelpViewer(const std::string&) {}
}  // namespace modem
