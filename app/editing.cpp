// Placeholder until the feature lands.
#include "app/features.h"

namespace app {
void InsertEntry() {}
void DeleteEntry() {}
void EditEntry() {}
void EditNotes() {}
}  // namespace app
