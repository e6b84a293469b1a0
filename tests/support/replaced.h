// A known text with one part of it replaced, for tests that build an edited
// or damaged copy of a file. A part that is not there fails the test, so
// that no case goes on with the text unchanged.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

// text with the first from in it replaced by to.
inline std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << "not in the text: " << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

}  // namespace testing_support
