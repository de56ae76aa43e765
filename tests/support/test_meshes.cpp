/*
 * Builds a simple material and box, plane and sphere meshes for tests. The shapes fill positions,
 * normals, texture coordinates and triangle indices side by side, then move them into a new mesh
 * as its one surface. Triangles wind counter-clockwise seen from the side the normals point to.
 * The box repeats its corners for every face to keep shading flat, while plane and sphere share
 * grid vertices between neighbouring triangles.
 */
#include "tests/support/test_meshes.h"

#include <cmath>

namespace test {

using namespace eng;

std::shared_ptr<StandardMaterial> standard(glm::vec3 c, float roughness) {
  auto m = std::make_shared<StandardMaterial>();
  // The colour is stored as given, with no sRGB conversion, and is opaque.
  m->albedo = glm::vec4(c, 1.0f);
  m->roughness = roughness;
  return m;
}

std::shared_ptr<Mesh> box_mesh(glm::vec3 size, std::shared_ptr<Material> m) {
  SurfaceArrays a;
  glm::vec3 h = size * 0.5f;
  const glm::vec3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (int f = 0; f < 6; ++f) {
    glm::vec3 nn = n[f];
    // The helper axis must not be parallel to the normal, or the cross product would be zero and
    // the face would collapse to a line.
    glm::vec3 u = std::fabs(nn.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    glm::vec3 v = glm::cross(nn, u);
    std::uint32_t base = std::uint32_t(a.positions.size());
    const glm::vec2 c[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (auto& k : c) {
      a.positions.push_back((nn + u * k.x + v * k.y) * h);
      a.normals.push_back(nn);
      a.uv.push_back(k * 0.5f + 0.5f);
    }
    // Counter-clockwise seen from outside.
    glm::vec3 p0 = a.positions[base], p1 = a.positions[base + 1], p2 = a.positions[base + 2];
    // For +x in a unit box the edges are (0,1,0) and (0,1,1); their cross product (1,0,0) agrees
    // with the normal, so the order stands.
    bool ccw = glm::dot(glm::cross(p1 - p0, p2 - p0), nn) > 0;
    if (ccw)
      a.indices.insert(a.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    else
      a.indices.insert(a.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->add_surface(std::move(a), std::move(m));
  return mesh;
}

std::shared_ptr<Mesh> plane_mesh(float size, std::shared_ptr<Material> m, int cells) {
  SurfaceArrays a;
  float h = size * 0.5f;
  for (int j = 0; j <= cells; ++j)
    for (int i = 0; i <= cells; ++i) {
      // Needs at least one cell, as it divides by the count.
      float x = -h + size * i / cells, z = -h + size * j / cells;
      a.positions.push_back({x, 0, z});
      a.normals.push_back({0, 1, 0});
      a.uv.push_back({float(i) / cells, float(j) / cells});
    }
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i) {
      // With one cell, r is 2 and the triangles are 0,2,1 and 1,2,3, both facing up.
      std::uint32_t k = std::uint32_t(j * (cells + 1) + i);
      std::uint32_t r = std::uint32_t(cells + 1);
      a.indices.insert(a.indices.end(), {k, k + r, k + 1, k + 1, k + r, k + r + 1});
    }
  auto mesh = std::make_shared<Mesh>();
  mesh->add_surface(std::move(a), std::move(m));
  return mesh;
}

std::shared_ptr<Mesh> sphere_mesh(float radius, int rings, int segments, std::shared_ptr<Material> m) {
  SurfaceArrays a;
  for (int r = 0; r <= rings; ++r) {
    float t = float(M_PI) * r / rings;
    // The last column repeats the first one's positions with u at 1, so the texture does not run
    // backwards across the seam.
    for (int s = 0; s <= segments; ++s) {
      float p = 2.0f * float(M_PI) * s / segments;
      glm::vec3 n{std::sin(t) * std::cos(p), std::cos(t), std::sin(t) * std::sin(p)};
      a.positions.push_back(n * radius);
      a.normals.push_back(n);
      a.uv.push_back({float(s) / segments, float(r) / rings});
    }
  }
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      std::uint32_t k = std::uint32_t(r * (segments + 1) + s), w = std::uint32_t(segments + 1);
      // At the poles a whole row shares one point, so one triangle of each quad there has
      // practically no area.
      a.indices.insert(a.indices.end(), {k, k + 1, k + w, k + 1, k + w + 1, k + w});
    }
  auto mesh = std::make_shared<Mesh>();
  mesh->add_surface(std::move(a), std::move(m));
  return mesh;
}

}  // namespace test
