/*
 * Builds the box as one surface of 24 vertices and 36 indices, with four corners per face so that
 * each face has its own normals and texture coordinates.
 */
#include "engine/mesh/box_mesh.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace eng {

std::shared_ptr<Mesh> make_box_mesh(const glm::vec3& size, std::shared_ptr<Material> material) {
  SurfaceArrays a;
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (const glm::vec3& n : normals) {
    // `u` must not be parallel to `n`, or the cross product would be zero.
    const glm::vec3 u = std::fabs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    const glm::vec3 v = glm::cross(n, u);
    const auto base = std::uint32_t(a.positions.size());
    for (const glm::vec2& k : corners) {
      // Each component is ±1 before scaling: size (2, 4, 6) puts the first corner at (1, -2, -3).
      a.positions.push_back((n + u * k.x + v * k.y) * h);
      a.normals.push_back(n);
      a.uv.push_back(k * 0.5f + 0.5f);
    }
    // u × v = n, so the corners run counter-clockwise seen from outside.
    a.indices.insert(a.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->add_surface(std::move(a), std::move(material));
  return mesh;
}

}  // namespace eng
