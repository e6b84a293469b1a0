// Placeholder until the feature lands.
#include "app/features.h"

namespace accessories {
void Hangman() {}
}  // namespace accessories
