#include "engine/render/mesh_lod.h"

#include <meshoptimizer.h>

#include <algorithm>

#include "engine/render/vertex_clustering.h"

namespace eng {

namespace {

// Surfaces with fewer triangles get no levels; a box (12) is as simple as
// a solid gets.
constexpr std::size_t MIN_TRIANGLES = 24;
constexpr std::size_t MIN_LEVEL_TRIANGLES = 12;
// Clustered levels stop where a corner moves further than this share of
// the extent: beyond it the shape is gone.
constexpr float MAX_CLUSTER_ERROR = 1.0f;
// Keeping differently facing faces apart is given up where it strays
// further than this share (rounded lumps of many facets).
constexpr float MAX_FACING_ERROR = 0.35f;
// A mesh no larger than this many pixels on screen takes the coarsest level
// that strays no more than SMALL_MESH_ERROR of its size: a few pixels of
// colour, otherwise drawn with about as many triangles as pixels.
constexpr float SMALL_PIXELS = 4.0f;
constexpr float SMALL_MESH_ERROR = 0.5f;

float extent_of(const std::vector<glm::vec3>& positions) {
  glm::vec3 lo = positions[0], hi = positions[0];
  for (const auto& p : positions) lo = glm::min(lo, p), hi = glm::max(hi, p);
  glm::vec3 s = hi - lo;
  return std::max(s.x, std::max(s.y, s.z));
}

}  // namespace

std::vector<SurfaceLod> build_surface_lods(const std::vector<glm::vec3>& positions,
                                           const std::vector<std::uint32_t>& indices,
                                           const std::vector<glm::vec3>& normals) {
  std::vector<SurfaceLod> out;
  if (indices.size() < MIN_TRIANGLES * 3 || positions.empty()) return out;
  std::vector<std::uint32_t> src = indices;
  std::size_t target = indices.size();
  // Coarser levels may stray further: each is used only where its error
  // stays under a pixel (or a shadow texel).
  const float max_error[6] = {0.02f, 0.05f, 0.12f, 0.25f, 0.5f, 0.5f};
  bool clustered = false, facing = !normals.empty();
  float cell = 0.0f;
  const std::vector<glm::vec3> none;
  const float extent = extent_of(positions);
  for (int level = 0; level < 6; ++level) {
    target = target / 2 / 3 * 3;
    if (target < MIN_LEVEL_TRIANGLES * 3) break;
    std::vector<std::uint32_t> dst;
    float err = 0.0f;
    if (!clustered) {
      dst.resize(src.size());
      std::size_t n = meshopt_simplify(dst.data(), src.data(), src.size(), &positions[0].x, positions.size(),
                                       sizeof(glm::vec3), target, max_error[level], 0, &err);
      dst.resize(n);
      // Flat-shaded and many-piece meshes keep every face's corners apart:
      // the simplifier must keep all those borders and soon cannot take a
      // real step. From there on they are clustered by position instead,
      // each level from the full surface.
      clustered = (n == 0 || n > src.size() * 9 / 10) && extent > 0.0f;
    }
    if (clustered) {
      // Faces that look different ways stay apart while that keeps the
      // shape; rounded lumps of many facets (leaf clusters) merge by
      // position alone.
      float tried = cell;
      ClusteredLevel c = cluster_to_target(positions, facing ? normals : none, indices, target / 3, &cell);
      if (facing && (c.indices.empty() || c.error / extent > MAX_FACING_ERROR)) {
        facing = false;
        cell = tried;
        c = cluster_to_target(positions, none, indices, target / 3, &cell);
      }
      err = c.error / extent;
      if (c.indices.empty() || err > MAX_CLUSTER_ERROR) break;
      dst = std::move(c.indices);
    }
    // Stop once the simplifier cannot take a real step any more.
    if (dst.empty() || dst.size() > src.size() * 9 / 10) break;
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
    s.lods = build_surface_lods(a.positions, order, a.normals);
  } else {
    s.lods = build_surface_lods(a.positions, a.indices, a.normals);
  }
  s.lods_known = true;
}

int select_lod(const float* errors, int count, float extent, float distance, float ppm, float lod_bias) {
  if (count <= 1) return 0;
  float d = std::max(distance, 1e-3f);
  float tolerance = 1.0f / std::max(lod_bias, 1e-3f);
  const bool small = extent * ppm / d <= SMALL_PIXELS * tolerance;
  int best = 0;
  for (int i = 1; i < count; ++i) {
    float pixels = errors[i] * extent * ppm / d;
    if (pixels <= tolerance || (small && errors[i] <= SMALL_MESH_ERROR)) best = i;
    else break;
  }
  return best;
}

}  // namespace eng
