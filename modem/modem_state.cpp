#include "modem/modem_state.h"

namespace modem {

ModemState State;

}  // namespace modem
