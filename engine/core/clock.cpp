/*
 * Turns the steady clock and the process's CPU clock into whole microseconds, fractions cut off;
 * wall time counts from kStart, which is set during static initialisation.
 */
#include "engine/core/clock.h"

#include <chrono>
#include <ctime>

namespace eng {
namespace {
const auto kStart = std::chrono::steady_clock::now();
}

std::uint64_t ticks_usec() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - kStart)
      .count();
}
std::uint64_t ticks_msec() { return ticks_usec() / 1000; }
std::uint64_t process_cpu_usec() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return std::uint64_t(ts.tv_sec) * 1000000u + std::uint64_t(ts.tv_nsec) / 1000u;
}

}  // namespace eng
