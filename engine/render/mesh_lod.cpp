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
  int level = 0;
  for (; level < 5; ++level) {
    target = target / 2 / 3 * 3;
    if (target < 36) return out;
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
  // Seams of normals and texture coordinates hold the simplifier at their
  // edges (flat faces: every edge). The far levels join corners that share
  // a position, each keeping one corner's normal and coordinates; they are
  // shown only where the whole mesh is small on screen, so that the
  // borrowed shading does not show (error at least WELDED_ERROR).
  constexpr float WELDED_ERROR = 0.02f;
  // The simplifier works on the distinct positions; each result corner
  // then names the first vertex at its position.
  std::vector<std::uint32_t> remap(positions.size());
  const std::size_t unique = meshopt_generateVertexRemap(remap.data(), src.data(), src.size(), &positions[0].x,
                                                         positions.size(), sizeof(glm::vec3));
  std::vector<glm::vec3> joined(unique);
  meshopt_remapVertexBuffer(joined.data(), positions.data(), positions.size(), sizeof(glm::vec3), remap.data());
  std::vector<std::uint32_t> first(unique, 0);
  for (std::size_t v = positions.size(); v-- > 0;)
    if (remap[v] != ~0u) first[remap[v]] = std::uint32_t(v);
  std::vector<std::uint32_t> jsrc(src.size());
  meshopt_remapIndexBuffer(jsrc.data(), src.data(), src.size(), remap.data());
  for (level = std::max(level, 1); level < 5; ++level) {
    target = jsrc.size() / 2 / 3 * 3;
    if (target < 36) break;
    std::vector<std::uint32_t> dst(jsrc.size());
    float err = 0.0f;
    std::size_t n = meshopt_simplify(dst.data(), jsrc.data(), jsrc.size(), &joined[0].x, joined.size(),
                                     sizeof(glm::vec3), target, max_error[level], 0, &err);
    if (n == 0 || n > jsrc.size() * 9 / 10) break;
    dst.resize(n);
    std::vector<std::uint32_t> level_indices(n);
    for (std::size_t i = 0; i < n; ++i) level_indices[i] = first[dst[i]];
    float prev = out.empty() ? 0.0f : out.back().error;
    out.push_back({std::move(level_indices), std::max({err, prev, WELDED_ERROR})});
    jsrc = std::move(dst);
  }
  return out;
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
