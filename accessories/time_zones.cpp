// Placeholder until the feature lands.
#include "app/features.h"

namespace accessories {
void TimeZoneLookup() {}
}  // namespace accessories
