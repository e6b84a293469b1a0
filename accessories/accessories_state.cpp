/*
 * Defines the one state object that the accessories share.
 */
#include "accessories/accessories_state.h"

namespace accessories {

AccessoriesState State;

}  // namespace accessories
