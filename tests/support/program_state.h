// Puts the program's globals back as a fresh process finds them, so that an
// in-process test can run app::Run again after it returned or was stopped.
#pragma once

namespace testing_support {

// The window library and the dialog settings, the start-up flags, the
// settings, the directory, the call in progress and its log line, the
// calculator, and the hooks start-up installs.
void ResetProgramState();

}  // namespace testing_support
