/*
 * Derives bounds and triangle counts from the surfaces' arrays; the merged box is cached, so
 * editing a surface's positions directly needs mark_changed() afterwards.
 */
#include "engine/resource/mesh.h"

namespace eng {

Aabb SurfaceArrays::bounds() const {
  if (positions.empty()) return {};
  // Starts as a zero-size box at the first vertex, so the world origin is not pulled into the
  // bounds.
  Aabb b{positions[0], glm::vec3(0.0f)};
  for (const auto& p : positions) b.expand(p);
  return b;
}

Surface& Mesh::add_surface(SurfaceArrays arrays, std::shared_ptr<Material> material, std::string n) {
  surfaces.push_back(Surface{std::move(n), std::move(arrays), std::move(material), {}});
  mark_changed();
  // The reference lasts only until `surfaces` next reallocates, which another add_surface can
  // cause.
  return surfaces.back();
}

std::size_t Mesh::triangle_count() const {
  std::size_t n = 0;
  for (const auto& s : surfaces) n += s.arrays.triangle_count();
  return n;
}

const Aabb& Mesh::aabb() const {
  if (!aabb_valid_) {
    bool first = true;
    aabb_ = {};
    for (const auto& s : surfaces) {
      if (s.arrays.positions.empty()) continue;
      Aabb b = s.arrays.bounds();
      aabb_ = first ? b : aabb_.merged(b);
      first = false;
    }
    aabb_valid_ = true;
  }
  return aabb_;
}

}  // namespace eng
