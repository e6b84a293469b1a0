#include "core/state.h"

namespace core {

CoreState State;

}  // namespace core
