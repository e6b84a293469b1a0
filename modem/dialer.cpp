// Placeholder until the feature lands.
#include "app/features.h"

namespace modem {
void Dialer(int) {}
}  // namespace modem
