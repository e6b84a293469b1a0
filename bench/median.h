// The benchmarks' timing: the median of repeated runs.
#pragma once

#include <algorithm>
#include <chrono>
#include <type_traits>
#include <vector>

namespace bench {

// Median of runs of body, in microseconds; body gets the run's number when
// it takes one.
template <typename F>
double MedianMicros(int runs, F&& body) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    auto start = Clock::now();
    if constexpr (std::is_invocable_v<F, int>)
      body(i);
    else
      body();
    times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace bench
