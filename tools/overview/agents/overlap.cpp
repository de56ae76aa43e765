/*
 * Tests figures pairwise as turned rectangles. rect_of turns a Body into a centred rectangle,
 * bodies_overlap looks for an axis that separates two of them, and overlapping_pairs uses a grid
 * to spare comparing everybody with everybody.
 */
#include "tools/overview/agents/overlap.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace crowd {
namespace {

struct Rect {
  glm::dvec2 c, f, l;  // centre, unit forward, unit left
  double hf, hl;       // half extents
};

Rect rect_of(const Body& b, double margin) {
  // Yaw 0 faces south, (0, -1), with left to the east; a quarter turn of yaw faces east.
  glm::dvec2 f(std::sin(b.yaw), -std::cos(b.yaw));
  glm::dvec2 l(-f.y, f.x);
  Rect r;
  // The origin need not be the middle: a horse reaching 1.55 m ahead and 1.2 behind is centred
  // 0.175 m forward.
  r.c = glm::dvec2(b.p) + f * ((b.fp.ahead - b.fp.behind) * 0.5);
  r.f = f, r.l = l;
  r.hf = std::max(0.0, (b.fp.ahead + b.fp.behind) * 0.5 - margin);
  r.hl = std::max(0.0, b.fp.half_width - margin);
  return r;
}

double extent_on(const Rect& r, glm::dvec2 axis) {
  return r.hf * std::fabs(glm::dot(r.f, axis)) + r.hl * std::fabs(glm::dot(r.l, axis));
}

}  // namespace

bool bodies_overlap(const Body& a, const Body& b, double margin) {
  if (std::fabs(a.p.z - b.p.z) >= 1.8) return false;
  Rect ra = rect_of(a, margin), rb = rect_of(b, margin);
  glm::dvec2 d = rb.c - ra.c;
  // Two rectangles are apart exactly when one of their four side directions shows a gap; merely
  // touching counts as apart.
  for (glm::dvec2 axis : {ra.f, ra.l, rb.f, rb.l}) {
    if (std::fabs(glm::dot(d, axis)) >= extent_on(ra, axis) + extent_on(rb, axis)) return false;
  }
  return true;
}

std::vector<std::pair<int, int>> overlapping_pairs(const std::vector<Body>& bodies, double margin) {
  const double cell = 8.0;
  std::unordered_map<long long, std::vector<int>> grid;
  auto key = [](long long i, long long j) { return (i << 32) ^ (j & 0xffffffffLL); };
  for (int n = 0; n < int(bodies.size()); ++n) {
    long long i = (long long)std::floor(bodies[n].p.x / cell), j = (long long)std::floor(bodies[n].p.y / cell);
    grid[key(i, j)].push_back(n);
  }
  std::vector<std::pair<int, int>> out;
  for (int n = 0; n < int(bodies.size()); ++n) {
    long long i = (long long)std::floor(bodies[n].p.x / cell), j = (long long)std::floor(bodies[n].p.y / cell);
    // Neighbouring cells cover positions up to 8 m apart, so bodies must not reach farther than
    // that together; two carts head to head reach 7.8 m.
    for (long long di = -1; di <= 1; ++di) {
      for (long long dj = -1; dj <= 1; ++dj) {
        auto it = grid.find(key(i + di, j + dj));
        if (it == grid.end()) continue;
        for (int m : it->second)
          if (m > n && bodies_overlap(bodies[n], bodies[m], margin)) out.emplace_back(n, m);
      }
    }
  }
  // Matches come in cell order, so sorting makes the result ordered by both indices.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace crowd
