// cmake --install of the build the tests belong to, into a prefix of the
// test's own, as a user installs Ringlore with --prefix ~/.local.
#pragma once

#include <string>

namespace testing_support {

// The build folder of the program under test.
std::string BuildDir();
// Installs the build into prefix; the test fails, with cmake's output,
// when it cannot.
bool InstallInto(const std::string& prefix);

}  // namespace testing_support
