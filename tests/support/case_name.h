// Test names for the rows of a parameterised table: the row's description
// (its `what`), with every character a test name cannot hold as "_".
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace testing_support {

inline std::string TestNameOf(const char* what) {
  std::string name;
  for (const char* p = what; *p != '\0'; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  return TestNameOf(info.param.what);
}

}  // namespace testing_support
