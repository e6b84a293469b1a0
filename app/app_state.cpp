#include "app/app_state.h"

namespace app {

AppState State;

}  // namespace app
