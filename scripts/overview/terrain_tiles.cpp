/*
 * Sorts the triangles of a mesh into grid cells over x and z, then builds one compact mesh per
 * occupied cell. The first pass collects old vertex indices under a tile key; the second renumbers
 * them from 0 and has remap copy the vertex attributes in the new order. A vertex used by
 * triangles in two tiles is copied into both, and cells without a triangle give no mesh.
 */
#include "scripts/overview/terrain_tiles.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

namespace ov {
namespace {

template <class T>
std::vector<T> remap(const std::vector<T>& src, const std::vector<std::uint32_t>& old_of_new) {
  std::vector<T> out;
  // An attribute the source lacks stays absent instead of becoming an array of defaults.
  if (src.empty()) return out;
  out.reserve(old_of_new.size());
  for (std::uint32_t o : old_of_new) out.push_back(o < src.size() ? src[o] : T{});
  return out;
}

}  // namespace

std::vector<std::shared_ptr<eng::Mesh>> split_into_tiles(const eng::Mesh& mesh, int n) {
  std::vector<std::shared_ptr<eng::Mesh>> tiles;
  if (mesh.surfaces.size() != 1 || n < 1) return tiles;
  const eng::Surface& s = mesh.surfaces[0];
  const auto& idx = s.arrays.indices;
  const auto& pos = s.arrays.positions;
  if (idx.empty()) return tiles;
  eng::Aabb box = mesh.aabb();
  // The lower limit avoids a division by zero for a mesh with no extent along an axis.
  float sx = std::max(box.size.x, 1e-6f), sz = std::max(box.size.z, 1e-6f);

  std::vector<int> order;                          // tile keys in first-met order
  std::map<int, std::vector<std::uint32_t>> lists;  // key -> old indices
  for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
    glm::vec3 c(0.0f);
    for (int k = 0; k < 3; ++k) c += idx[t + k] < pos.size() ? pos[idx[t + k]] : glm::vec3(0.0f);
    c /= 3.0f;
    // A centroid on the far edge gives n, which the clamp puts in the last column.
    int col = std::clamp(int((c.x - box.position.x) / sx * n), 0, n - 1);
    int row = std::clamp(int((c.z - box.position.z) / sz * n), 0, n - 1);
    int key = col * n + row;
    auto [it, fresh] = lists.try_emplace(key);
    if (fresh) order.push_back(key);
    it->second.insert(it->second.end(), idx.begin() + t, idx.begin() + t + 3);
  }
  for (int key : order) {
    const auto& list = lists[key];
    std::unordered_map<std::uint32_t, std::uint32_t> new_of_old;
    std::vector<std::uint32_t> old_of_new, new_idx;
    new_idx.reserve(list.size());
    for (std::uint32_t o : list) {
      // Old indices 7, 3, 7 give old_of_new = {7, 3} and new_idx = {0, 1, 0}.
      auto [it, fresh] = new_of_old.try_emplace(o, std::uint32_t(old_of_new.size()));
      if (fresh) old_of_new.push_back(o);
      new_idx.push_back(it->second);
    }
    eng::SurfaceArrays a;
    a.positions = remap(s.arrays.positions, old_of_new);
    a.normals = remap(s.arrays.normals, old_of_new);
    a.tangents = remap(s.arrays.tangents, old_of_new);
    a.colors = remap(s.arrays.colors, old_of_new);
    a.uv = remap(s.arrays.uv, old_of_new);
    a.uv2 = remap(s.arrays.uv2, old_of_new);
    a.indices = std::move(new_idx);
    auto m = std::make_shared<eng::Mesh>();
    m->name = mesh.name + "_tile" + std::to_string(key);
    m->add_surface(std::move(a), s.material, s.name);
    tiles.push_back(std::move(m));
  }
  return tiles;
}

}  // namespace ov
