#pragma once
// Seeded pseudo-random generator whose sequences are identical on every
// platform and standard library: PCG32 for the bits, and distributions
// written here (the standard library's differ between implementations).
#include <cstdint>

namespace eng {

class Rng {
 public:
  explicit Rng(std::uint64_t seed = 0) { set_seed(seed); }
  void set_seed(std::uint64_t seed);

  std::uint32_t next_u32();
  // Uniform integer in [lo, hi] inclusive (unbiased; lo > hi swaps).
  std::int64_t randi_range(std::int64_t lo, std::int64_t hi);
  // Uniform real in [0, 1).
  double randf();
  // Uniform real in [lo, hi].
  double randf_range(double lo, double hi);
  // Normal draw (Box-Muller, one value per call; no cached second value so
  // the stream position depends only on the number of calls).
  double randfn(double mean = 0.0, double deviation = 1.0);

 private:
  std::uint64_t state_ = 0, inc_ = 0;
};

}  // namespace eng
