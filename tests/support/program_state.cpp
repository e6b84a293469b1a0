/*
 * Gives the modules' state its starting values; AllocateDirectory comes after core::State is
 * replaced, so that it works on the fresh one.
 */
#include "tests/support/program_state.h"

#include "accessories/accessories_state.h"
#include "app/app_state.h"
#include "core/state.h"
#include "modem/modem_state.h"
#include "tests/support/fake_screen.h"

namespace testing_support {

void ResetProgramState() {
  ResetWindowLibrary();
  core::State = {};
  core::AllocateDirectory();
  modem::State = {};
  accessories::State = {};
  app::State = {};
}

}  // namespace testing_support
