/*
 * Pairs each floor height with the maximum of the k by k block of height-map cells over it,
 * interleaved in one array. A floor grid that is empty or short of values gives an empty result,
 * whereas a short height map just leaves -100.
 */
#include "scripts/overview/floor_map.h"

#include <algorithm>
#include <cmath>

namespace ov {

std::vector<float> floor_map_texels(const TerraceFloor& floor, const HeightMap& hm) {
  std::vector<float> out;
  if (floor.nx <= 0 || floor.ny <= 0 || floor.values.size() < std::size_t(floor.nx) * floor.ny) return out;
  // Rounded, since the quotient may fall just below a whole number. Edges of 2.0 and 0.5 give k =
  // 4, so floor cell i = 3 covers columns 12 to 15.
  const long k = hm.res > 0.0 ? std::lround(floor.res / hm.res) : 0;
  const bool hm_ok = hm.values.size() >= std::size_t(hm.nx) * std::size_t(std::max(hm.ny, 0));
  out.resize(std::size_t(floor.nx) * floor.ny * 2);
  for (int j = 0; j < floor.ny; ++j)
    for (int i = 0; i < floor.nx; ++i) {
      float top = -100.0f;
      if (hm_ok)
        for (long dj = 0; dj < k; ++dj)
          for (long di = 0; di < k; ++di) {
            long hj = j * k + dj, hi = i * k + di;
            if (hj < hm.ny && hi < hm.nx) top = std::max(top, hm.values[std::size_t(hj) * hm.nx + std::size_t(hi)]);
          }
      std::size_t t = (std::size_t(j) * floor.nx + std::size_t(i)) * 2;
      out[t] = floor.values[std::size_t(j) * floor.nx + std::size_t(i)];
      out[t + 1] = top;
    }
  return out;
}

}  // namespace ov
