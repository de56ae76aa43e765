/*
 * Builds a single indexed surface from a side wall and two end discs and wraps it in a new mesh.
 * Wall and discs share no vertices, because their normals differ at the rim. With 8 segments the
 * wall has 18 vertices and each disc 10, so 38 in all. height and segments are divisors and must
 * not be zero.
 */
#include "scripts/overview/cylinder_mesh.h"

#include <cmath>
#include <numbers>

namespace ov {

std::shared_ptr<eng::Mesh> cylinder_mesh(float top_r, float bottom_r, float height, int segments,
                                         std::shared_ptr<eng::Material> mat) {
  eng::SurfaceArrays a;
  const float h2 = height * 0.5f;
  // The upward part of the wall normal before normalizing: radii 1 above and 2 below over height 2
  // give 0.5, and equal radii give 0, a level normal.
  const float slope = (bottom_r - top_r) / height;
  // Runs one step past the last segment: the seam needs a second pair of vertices at the same
  // place, with u at the full circumference instead of 0.
  for (int i = 0; i <= segments; ++i) {
    float t = float(i) / float(segments), ang = t * 2.0f * std::numbers::pi_v<float>;
    glm::vec2 d(std::cos(ang), std::sin(ang));
    glm::vec3 n = glm::normalize(glm::vec3(d.x, slope, d.y));
    a.positions.push_back({d.x * top_r, h2, d.y * top_r});
    a.positions.push_back({d.x * bottom_r, -h2, d.y * bottom_r});
    a.normals.push_back(n);
    a.normals.push_back(n);
    a.uv.push_back({t * 2.0f * std::numbers::pi_v<float> * top_r, 0.0f});
    a.uv.push_back({t * 2.0f * std::numbers::pi_v<float> * bottom_r, height});
  }
  for (int i = 0; i < segments; ++i) {
    // Vertices alternate top, bottom, so segment 0 joins 0, 2, 1 and 1, 2, 3, both
    // counter-clockwise seen from outside.
    std::uint32_t t0 = std::uint32_t(2 * i), b0 = t0 + 1, t1 = t0 + 2, b1 = t0 + 3;
    a.indices.insert(a.indices.end(), {t0, t1, b0, b0, t1, b1});
  }
  for (int cap = 0; cap < 2; ++cap) {
    float y = cap == 0 ? h2 : -h2, r = cap == 0 ? top_r : bottom_r;
    glm::vec3 n(0.0f, cap == 0 ? 1.0f : -1.0f, 0.0f);
    auto centre = std::uint32_t(a.positions.size());
    a.positions.push_back({0.0f, y, 0.0f});
    a.normals.push_back(n);
    a.uv.push_back({0.0f, 0.0f});
    for (int i = 0; i <= segments; ++i) {
      float ang = float(i) / float(segments) * 2.0f * std::numbers::pi_v<float>;
      a.positions.push_back({std::cos(ang) * r, y, std::sin(ang) * r});
      a.normals.push_back(n);
      a.uv.push_back({std::cos(ang) * r, std::sin(ang) * r});
    }
    for (int i = 0; i < segments; ++i) {
      std::uint32_t p = centre + 1 + std::uint32_t(i);
      // The two discs run round in opposite order so that both face outward, in agreement with
      // their normals.
      if (cap == 0) a.indices.insert(a.indices.end(), {centre, p + 1, p});
      else a.indices.insert(a.indices.end(), {centre, p, p + 1});
    }
  }
  auto mesh = std::make_shared<eng::Mesh>();
  mesh->add_surface(std::move(a), std::move(mat));
  return mesh;
}

}  // namespace ov
