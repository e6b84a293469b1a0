// Reading the fake screen for the accessory screen tests.
#pragma once

#include <string>

#include "platform/cp437.h"
#include "platform/fake/fake_platform.h"

namespace accessories_test {

// len cells of the visible screen from (row, col), 1-based, as UTF-8.
inline std::string Cells(const platform::FakePlatform& fake, int row, int col, int len) {
  std::string bytes;
  for (int c = col; c < col + len; ++c) bytes += static_cast<char>(fake.CharAt(row, c));
  return platform::Cp437ToUtf8(bytes);
}

inline std::string TrimRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace accessories_test
