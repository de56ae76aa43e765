#include "engine/render/vertex_clustering.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

namespace eng {

namespace {

// One of 27 directions (each axis -1, 0 or +1 beyond about 22 degrees).
std::uint64_t facing(const glm::vec3& n) {
  auto q = [](float v) { return v > 0.38f ? 2u : v < -0.38f ? 0u : 1u; };
  return q(n.x) * 9u + q(n.y) * 3u + q(n.z);
}

glm::vec3 lower_corner(const std::vector<glm::vec3>& positions) {
  glm::vec3 lo(0.0f);
  if (!positions.empty()) lo = positions[0];
  for (const auto& p : positions) lo = glm::min(lo, p);
  return lo;
}

float extent_of(const std::vector<glm::vec3>& positions) {
  if (positions.empty()) return 0.0f;
  glm::vec3 lo = positions[0], hi = positions[0];
  for (const auto& p : positions) lo = glm::min(lo, p), hi = glm::max(hi, p);
  glm::vec3 s = hi - lo;
  return std::max(s.x, std::max(s.y, s.z));
}

// How far the level strays from the full mesh: for every corner, the
// distance to the nearest corner the level still uses, or a bound above it.
// A corner whose representative survives moved to it; one whose triangles
// all collapsed (a staff thinner than a cell) is at most as far as its
// representative is from the nearest survivor plus its own move; only where
// that bound would raise the worst so far is its own nearest survivor
// looked for (in rings of cells about it and, failing that, over all).
float level_error(const std::vector<glm::vec3>& positions, const std::vector<std::uint32_t>& indices,
                  const std::vector<std::uint32_t>& level, const std::vector<std::uint32_t>& rep,
                  const std::vector<std::uint32_t>& cluster, float cell) {
  if (level.empty()) return 0.0f;
  std::vector<std::uint8_t> used(positions.size(), 0);
  for (std::uint32_t v : level) used[v] = 1;
  const glm::vec3 lo = lower_corner(positions);
  auto cell_of = [&](const glm::vec3& p) { return glm::ivec3(glm::floor((p - lo) / cell)); };
  auto key_of = [](glm::ivec3 c) {
    return (std::uint64_t(std::uint32_t(c.x)) & 0x1FFFFF) | (std::uint64_t(std::uint32_t(c.y)) & 0x1FFFFF) << 21 |
           (std::uint64_t(std::uint32_t(c.z)) & 0x1FFFFF) << 42;
  };
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> grid;
  std::vector<std::uint32_t> survivors;
  for (std::uint32_t v = 0; v < positions.size(); ++v)
    if (used[v]) grid[key_of(cell_of(positions[v]))].push_back(v), survivors.push_back(v);
  auto nearest_survivor = [&](const glm::vec3& p) {
    // Rings of cells up to `ring` away hold every survivor within
    // ring * cell; a nearer one found there is the nearest.
    const glm::ivec3 c = cell_of(p);
    float best = 1e30f;
    for (int ring = 0; ring <= 3 && best > float(ring) * cell; ++ring)
      for (int dx = -ring; dx <= ring; ++dx)
        for (int dy = -ring; dy <= ring; ++dy)
          for (int dz = -ring; dz <= ring; ++dz) {
            if (std::max(std::abs(dx), std::max(std::abs(dy), std::abs(dz))) != ring) continue;
            auto it = grid.find(key_of(c + glm::ivec3(dx, dy, dz)));
            if (it == grid.end()) continue;
            for (std::uint32_t k : it->second) best = std::min(best, glm::length(p - positions[k]));
          }
    if (best > 3.0f * cell)
      for (std::uint32_t k : survivors) best = std::min(best, glm::length(p - positions[k]));
    return best;
  };
  constexpr float UNKNOWN = -1.0f;
  std::vector<float> rep_gap(rep.size(), UNKNOWN);  // per cluster: its representative to the nearest survivor
  float worst = 0.0f;
  std::vector<std::uint8_t> done(positions.size(), 0);
  for (std::uint32_t v : indices) {
    if (v >= positions.size() || done[v]) continue;
    done[v] = 1;
    const std::uint32_t k = cluster[v], r = rep[k];
    const float moved = glm::length(positions[v] - positions[r]);
    if (used[r]) {
      worst = std::max(worst, moved);
      continue;
    }
    if (rep_gap[k] == UNKNOWN) rep_gap[k] = nearest_survivor(positions[r]);
    // The bound is enough unless it would raise the worst so far.
    if (moved + rep_gap[k] > worst) worst = std::max(worst, nearest_survivor(positions[v]));
  }
  return worst;
}

// The clustering's triangles, with each used corner's cluster and each
// cluster's representative for the error.
struct Clusters {
  std::vector<std::uint32_t> indices, cluster, rep;
};

// `dedupe` off (while searching a cell size) leaves repeated triangles in:
// the count is then an upper bound.
Clusters cluster(const std::vector<glm::vec3>& positions, const std::vector<glm::vec3>& normals,
                 const std::vector<std::uint32_t>& indices, float cell, bool dedupe = true) {
  Clusters out;
  const std::size_t nv = positions.size();
  if (nv == 0 || indices.size() < 3 || !(cell > 0.0f)) return out;
  const bool with_normals = normals.size() == nv;
  const glm::vec3 lo = lower_corner(positions);
  constexpr std::uint32_t NONE = 0xFFFFFFFFu;
  // Cluster of each vertex that a triangle uses.
  std::vector<std::uint32_t>& of = out.cluster;
  of.assign(nv, NONE);
  std::unordered_map<std::uint64_t, std::uint32_t> by_key;
  by_key.reserve(nv);
  std::vector<glm::vec3> sum;
  for (std::uint32_t v : indices) {
    if (v >= nv || of[v] != NONE) continue;
    glm::vec3 c = glm::floor((positions[v] - lo) / cell);
    std::uint64_t key = (std::uint64_t(std::uint32_t(c.x)) & 0x7FFFF) | (std::uint64_t(std::uint32_t(c.y)) & 0x7FFFF) << 19 |
                        (std::uint64_t(std::uint32_t(c.z)) & 0x7FFFF) << 38;
    if (with_normals) key |= facing(normals[v]) << 57;
    auto [it, fresh] = by_key.try_emplace(key, std::uint32_t(sum.size()));
    if (fresh) sum.emplace_back(0.0f);
    of[v] = it->second;
  }
  // Each cluster's representative: its corner nearest the mean.
  std::vector<std::uint32_t> count(sum.size(), 0);
  for (std::uint32_t v = 0; v < nv; ++v)
    if (of[v] != NONE) sum[of[v]] += positions[v], ++count[of[v]];
  std::vector<std::uint32_t>& rep = out.rep;
  rep.assign(sum.size(), NONE);
  std::vector<float> best(sum.size(), 0.0f);
  for (std::uint32_t v = 0; v < nv; ++v) {
    if (of[v] == NONE) continue;
    const std::uint32_t k = of[v];
    float d = glm::length(positions[v] - sum[k] / float(count[k]));
    if (rep[k] == NONE || d < best[k]) rep[k] = v, best[k] = d;
  }
  // Triangles that keep an area, each once (the same winding counts once).
  std::vector<std::array<std::uint32_t, 3>> kept;
  kept.reserve(indices.size() / 3);
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
    if (a >= nv || b >= nv || c >= nv) continue;
    a = rep[of[a]], b = rep[of[b]], c = rep[of[c]];
    if (a == b || b == c || a == c) continue;
    const glm::vec3 area = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    if (glm::dot(area, area) <= 1e-12f * cell * cell * cell * cell) continue;
    std::array<std::uint32_t, 3> key{a, b, c};
    std::rotate(key.begin(), std::min_element(key.begin(), key.end()), key.end());
    kept.push_back(key);
  }
  if (dedupe) {
    std::sort(kept.begin(), kept.end());
    kept.erase(std::unique(kept.begin(), kept.end()), kept.end());
  }
  out.indices.reserve(kept.size() * 3);
  for (const auto& t : kept) out.indices.insert(out.indices.end(), t.begin(), t.end());
  return out;
}

}  // namespace

ClusteredLevel cluster_vertices(const std::vector<glm::vec3>& positions, const std::vector<glm::vec3>& normals,
                                const std::vector<std::uint32_t>& indices, float cell) {
  Clusters c = cluster(positions, normals, indices, cell);
  ClusteredLevel out;
  out.error = level_error(positions, indices, c.indices, c.rep, c.cluster, cell);
  out.indices = std::move(c.indices);
  return out;
}


ClusteredLevel cluster_to_target(const std::vector<glm::vec3>& positions, const std::vector<glm::vec3>& normals,
                                 const std::vector<std::uint32_t>& indices, std::size_t target_triangles,
                                 float* cell) {
  const float extent = extent_of(positions);
  if (!(extent > 0.0f)) return {};
  // The triangle count falls as the cells grow: search the cell size on a
  // log scale for the smallest cells that reach the target.
  float small = std::max(extent / 1024.0f, cell ? *cell : 0.0f), large = extent;
  if (cluster(positions, normals, indices, large).indices.size() / 3 > target_triangles) return {};
  for (int i = 0; i < 7 && large > small * 1.05f; ++i) {
    const float mid = std::sqrt(small * large);
    if (cluster(positions, normals, indices, mid, false).indices.size() / 3 <= target_triangles)
      large = mid;
    else
      small = mid;
  }
  if (cell) *cell = large;
  ClusteredLevel out;
  Clusters fit = cluster(positions, normals, indices, large);
  if (fit.indices.empty()) return out;
  out.error = level_error(positions, indices, fit.indices, fit.rep, fit.cluster, large);
  out.indices = std::move(fit.indices);
  return out;
}

}  // namespace eng
