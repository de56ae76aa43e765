/*
 * Turns mesh buffers back into plain triangles so that tests can count, filter and measure them.
 * Data runs one way: triangles() decodes the corners, where() picks a subset, and extent(),
 * boxes_of() and pivots() measure the result. No state is kept, but boxes_of() depends on the
 * drawing order, which the earlier steps preserve.
 */
#include "figure_probe.h"

#include <algorithm>
#include <cmath>

namespace probe {

std::vector<Tri> triangles(const eng::SurfaceArrays& a) {
  std::vector<Tri> out;
  // Without indices, consecutive vertices are read in threes.
  std::size_t n = a.indices.empty() ? a.positions.size() : a.indices.size();
  out.reserve(n / 3);
  for (std::size_t t = 0; t + 2 < n; t += 3) {
    Tri tri;
    for (int k = 0; k < 3; ++k) {
      std::size_t i = a.indices.empty() ? t + k : a.indices[t + k];
      Corner& c = tri.v[k];
      c.p = a.positions[i];
      c.n = i < a.normals.size() ? a.normals[i] : glm::vec3(0.0f);
      // A corner without a uv decodes to part and slot -1.
      glm::vec2 code = i < a.uv.size() ? a.uv[i] : glm::vec2(-1.0f);
      c.part = int(code.x);
      c.slot = int(code.y);
      c.pivot = i < a.uv2.size() ? a.uv2[i] : glm::vec2(0.0f);
    }
    out.push_back(tri);
  }
  return out;
}

std::vector<Tri> triangles(const eng::Mesh& mesh) {
  std::vector<Tri> out;
  for (const auto& s : mesh.surfaces) {
    auto t = triangles(s.arrays);
    out.insert(out.end(), t.begin(), t.end());
  }
  return out;
}

std::vector<Tri> where(const std::vector<Tri>& tris, const Filter& f) {
  std::vector<Tri> out;
  std::copy_if(tris.begin(), tris.end(), std::back_inserter(out), f);
  return out;
}

Extent extent(const std::vector<Tri>& tris) {
  Extent e;
  for (const auto& t : tris)
    for (const auto& c : t.v) {
      e.lo = glm::min(e.lo, c.p);
      e.hi = glm::max(e.hi, c.p);
    }
  return e;
}

std::vector<BoxInfo> boxes_of(const std::vector<Tri>& tris) {
  std::vector<BoxInfo> out;
  // Runs are cut purely by position, so the input must hold whole boxes from its start; a rest of
  // fewer than 12 is dropped.
  for (std::size_t i = 0; i + 12 <= tris.size(); i += 12) {
    std::vector<Tri> run(tris.begin() + std::ptrdiff_t(i), tris.begin() + std::ptrdiff_t(i + 12));
    BoxInfo b{run[0].slot(), run[0].part(), extent(run), true};
    for (const auto& t : run) {
      glm::vec3 a = glm::abs(t.n());
      float m = std::max({a.x, a.y, a.z});
      // A unit normal along an axis has a largest component of 1. A zero normal also counts as
      // turned.
      if (m < 0.9999f) b.axis_aligned = false;
    }
    out.push_back(b);
  }
  return out;
}

std::vector<glm::vec2> pivots(const std::vector<Tri>& tris, int part) {
  std::vector<glm::vec2> out;
  for (const auto& t : tris) {
    if (t.part() != part) continue;
    for (const auto& c : t.v) {
      bool seen = false;
      for (const auto& p : out) seen = seen || glm::all(glm::lessThan(glm::abs(p - c.pivot), glm::vec2(1e-5f)));
      if (!seen) out.push_back(c.pivot);
    }
  }
  return out;
}

float winding(const Tri& t) {
  return glm::dot(glm::cross(t.v[1].p - t.v[0].p, t.v[2].p - t.v[0].p), t.n());
}

}  // namespace probe
