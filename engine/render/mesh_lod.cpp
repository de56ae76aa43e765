#include "engine/render/mesh_lod.h"

#include <meshoptimizer.h>

#include <algorithm>

namespace eng {

std::vector<SurfaceLod> build_surface_lods(const std::vector<glm::vec3>& positions,
                                           const std::vector<std::uint32_t>& indices) {
  std::vector<SurfaceLod> out;
  if (indices.size() < 64 * 3 || positions.empty()) return out;
  std::vector<std::uint32_t> src = indices;
  std::size_t target = indices.size();
  // Coarser levels may stray further: each is used only where its error
  // stays under a pixel (or a shadow texel).
  const float max_error[5] = {0.02f, 0.05f, 0.12f, 0.25f, 0.5f};
  for (int level = 0; level < 5; ++level) {
    target = target / 2 / 3 * 3;
    if (target < 36) break;
    std::vector<std::uint32_t> dst(src.size());
    float err = 0.0f;
    std::size_t n = meshopt_simplify(dst.data(), src.data(), src.size(), &positions[0].x, positions.size(),
                                     sizeof(glm::vec3), target, max_error[level], 0, &err);
    // Stop once the simplifier cannot take a real step any more.
    if (n == 0 || n > src.size() * 9 / 10) break;
    dst.resize(n);
    float prev = out.empty() ? 0.0f : out.back().error;
    out.push_back({dst, std::max(err, prev)});
    src = std::move(dst);
  }
  return out;
}

void make_surface_lods(Surface& s) {
  if (s.lods_known) return;
  const SurfaceArrays& a = s.arrays;
  if (a.indices.empty()) {
    std::vector<std::uint32_t> order(a.positions.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = std::uint32_t(i);
    s.lods = build_surface_lods(a.positions, order);
  } else {
    s.lods = build_surface_lods(a.positions, a.indices);
  }
  s.lods_known = true;
}

int select_lod(const float* errors, int count, float extent, float distance, float ppm, float lod_bias) {
  if (count <= 1) return 0;
  float d = std::max(distance, 1e-3f);
  float tolerance = 1.0f / std::max(lod_bias, 1e-3f);
  int best = 0;
  for (int i = 1; i < count; ++i) {
    float pixels = errors[i] * extent * ppm / d;
    if (pixels <= tolerance) best = i;
    else break;
  }
  return best;
}

}  // namespace eng
