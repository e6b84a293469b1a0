// Placeholder until the feature lands.
#include "app/features.h"

namespace app {
void FindEntry() {}
}  // namespace app
