// Placeholder until the feature lands.
#include "app/features.h"

namespace app {
void SortEntries() {}
}  // namespace app
