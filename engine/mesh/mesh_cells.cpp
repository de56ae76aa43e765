/*
 * Gives each triangle whole to the cell that holds its centroid, copying its vertices there. The
 * cell index and the output list span all surfaces, while the vertex maps start afresh for each
 * surface, so vertices are shared within one surface's part of a cell and duplicated across cells.
 */
#include "engine/mesh/mesh_cells.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <unordered_map>

namespace eng {
namespace {

template <class T>
void copy_attr(const std::vector<T>& from, std::vector<T>& to, std::uint32_t i) {
  // An attribute that the source lacks has an empty array, so it stays absent in the cell too.
  if (i < from.size()) to.push_back(from[i]);
}

}  // namespace

std::vector<std::shared_ptr<Mesh>> split_mesh_into_cells(const Mesh& mesh, float cell) {
  std::vector<std::shared_ptr<Mesh>> out;
  // Written as a negation so that NaN is refused along with zero and negative sizes.
  if (!(cell > 0.0f)) return out;
  std::map<std::pair<long, long>, std::size_t> index;
  for (const Surface& s : mesh.surfaces) {
    const SurfaceArrays& a = s.arrays;
    const std::size_t n = a.positions.size();
    // Drops an unfinished last triangle: 8 indices count as 6.
    const std::size_t count = a.indices.empty() ? n - n % 3 : a.indices.size() - a.indices.size() % 3;
    // Per cell: the new surface and the old-to-new vertex map.
    std::map<std::size_t, std::pair<SurfaceArrays, std::unordered_map<std::uint32_t, std::uint32_t>>> parts;
    std::vector<std::size_t> order;
    for (std::size_t t = 0; t < count; t += 3) {
      std::uint32_t v[3];
      bool ok = true;
      for (int k = 0; k < 3; ++k) {
        v[k] = a.indices.empty() ? std::uint32_t(t + k) : a.indices[t + k];
        ok = ok && v[k] < n;
      }
      // A triangle with an index past the positions is dropped before they are read.
      if (!ok) continue;
      glm::vec3 c = (a.positions[v[0]] + a.positions[v[1]] + a.positions[v[2]]) / 3.0f;
      // Floor, not truncation: with 10 metre cells, x = -3 falls in cell -1 and x = 3 in cell 0,
      // where truncation would put both in 0.
      std::pair<long, long> key{long(std::floor(c.x / cell)), long(std::floor(c.z / cell))};
      auto [it, fresh] = index.try_emplace(key, out.size());
      if (fresh) {
        auto m = std::make_shared<Mesh>();
        char name[96];
        std::snprintf(name, sizeof name, "_%ld_%ld", key.first, key.second);
        m->name = mesh.name + name;
        out.push_back(m);
      }
      auto [pit, pfresh] = parts.try_emplace(it->second);
      if (pfresh) order.push_back(it->second);
      SurfaceArrays& dst = pit->second.first;
      auto& remap = pit->second.second;
      for (std::uint32_t i : v) {
        // The new index is the vertex count before the push below.
        auto [rit, rfresh] = remap.try_emplace(i, std::uint32_t(dst.positions.size()));
        if (rfresh) {
          dst.positions.push_back(a.positions[i]);
          copy_attr(a.normals, dst.normals, i);
          copy_attr(a.tangents, dst.tangents, i);
          copy_attr(a.colors, dst.colors, i);
          copy_attr(a.uv, dst.uv, i);
          copy_attr(a.uv2, dst.uv2, i);
        }
        dst.indices.push_back(rit->second);
      }
    }
    for (std::size_t m : order) out[m]->add_surface(std::move(parts[m].first), s.material, s.name);
  }
  return out;
}

}  // namespace eng
