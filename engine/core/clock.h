#pragma once
#include <cstdint>

namespace eng {

// Wall-clock milliseconds since the program started (monotonic).
std::uint64_t ticks_msec();
// Microseconds, for frame statistics.
std::uint64_t ticks_usec();
// CPU time consumed by this process, in microseconds.
std::uint64_t process_cpu_usec();

}  // namespace eng
