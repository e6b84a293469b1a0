// Reading rectangles of the fake video memory in the window library tests.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "platform/fake/fake_platform.h"

namespace window_test {

// rows x cols cells from (top, left), 1-based, each row as UTF-8.
inline std::vector<std::string> Region(const platform::FakePlatform& fake, int top, int left, int rows, int cols) {
  std::vector<std::string> out;
  for (int r = top; r < top + rows; ++r) {
    std::string bytes;
    for (int c = left; c < left + cols; ++c) bytes += static_cast<char>(fake.CharAt(r, c));
    out.push_back(platform::Cp437ToUtf8(bytes));
  }
  return out;
}

// The attributes of cols cells from (row, left) as two hex digits each.
inline std::string Attrs(const platform::FakePlatform& fake, int row, int left, int cols) {
  std::string out;
  char buf[4];
  for (int c = left; c < left + cols; ++c) {
    std::snprintf(buf, sizeof buf, "%02X", fake.AttrAt(row, c));
    out += buf;
  }
  return out;
}

// The same attribute n times, in the form Attrs() gives.
inline std::string Repeat(int attr, int n) {
  char buf[4];
  std::snprintf(buf, sizeof buf, "%02X", attr);
  std::string out;
  for (int i = 0; i < n; ++i) out += buf;
  return out;
}

}  // namespace window_test
