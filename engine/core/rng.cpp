/*
 * Produces the PCG32 stream and derives every distribution from next_u32, so a seed and the
 * sequence of calls fix all results. Rejected integer draws consume extra steps of the stream.
 */
#include "engine/core/rng.h"

#include <cmath>

namespace eng {

void Rng::set_seed(std::uint64_t seed) {
  state_ = 0;
  // The increment must be odd for the generator to reach its full period.
  inc_ = (seed << 1u) | 1u;
  next_u32();
  state_ += 0x853c49e6748fea9bULL ^ seed;
  next_u32();
}

std::uint32_t Rng::next_u32() {
  std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<std::uint32_t>(old >> 59u);
  // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

std::int64_t Rng::randi_range(std::int64_t lo, std::int64_t hi) {
  if (lo > hi) std::swap(lo, hi);
  std::uint64_t span = std::uint64_t(hi - lo) + 1u;
  if (span == 0) {  // the full 64-bit range
    return std::int64_t((std::uint64_t(next_u32()) << 32) | next_u32());
  }
  // Rejection sampling on 64 bits keeps the draw unbiased.
  std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
  std::uint64_t r;
  // limit is a multiple of span: for a span of 6 it is 2^64 - 4, so the top four values are drawn
  // again.
  do {
    r = (std::uint64_t(next_u32()) << 32) | next_u32();
  } while (r >= limit);
  return lo + std::int64_t(r % span);
}

double Rng::randf() {
  // 53 random bits: uniform over [0, 1) on the double grid.
  std::uint64_t hi = next_u32() >> 5, lo = next_u32() >> 6;
  // Joins 27 high and 26 low bits as hi * 2^26 + lo, then divides by 2^53.
  return (double(hi) * 67108864.0 + double(lo)) * (1.0 / 9007199254740992.0);
}

double Rng::randf_range(double lo, double hi) { return lo + (hi - lo) * randf(); }

double Rng::randfn(double mean, double deviation) {
  double u1 = randf();
  double u2 = randf();
  // randf can return exactly 0, whose logarithm is infinite.
  if (u1 < 1e-300) u1 = 1e-300;
  return mean + deviation * std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * M_PI * u2);
}

}  // namespace eng
