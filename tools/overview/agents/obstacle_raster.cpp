/*
 * Turns triangles into marked cells of a sparse raster, which blocked then reads. add_triangle
 * sorts each triangle by slope: flat ones are sampled point by point through test_point, steep
 * ones are cut into vertical runs for test_span. Both measure height from the ground function's
 * surface, not from zero, and hand what is in the way to mark. Marks are only ever added, so
 * triangles may come in any order.
 */
#include "tools/overview/agents/obstacle_raster.h"

#include <algorithm>
#include <cmath>

namespace crowd {
namespace {

// Puts tx in the upper half and ty in the lower. Without the mask a negative ty would spread its
// sign bits over tx.
std::int64_t tile_key(std::int64_t tx, std::int64_t ty) { return (tx << 32) ^ (ty & 0xffffffffLL); }

}  // namespace

void ObstacleRaster::mark(double x, double y) {
  std::int64_t i = std::int64_t(std::floor(x / CELL)), j = std::int64_t(std::floor(y / CELL));
  // Division rounds toward zero, so negative cells are shifted first to round down. For x = -0.1,
  // i is -1, tx is (-1 - 63) / 64 = -1, and the column within the tile is -1 + 64 = 63.
  std::int64_t tx = i >= 0 ? i / TILE : (i - TILE + 1) / TILE, ty = j >= 0 ? j / TILE : (j - TILE + 1) / TILE;
  Tile& t = tiles_[tile_key(tx, ty)];
  // A tile is allocated at its first mark and spans 64 cells, 16 m, each way.
  if (t.empty()) t.assign(TILE * TILE, 0);
  t[std::size_t((j - ty * TILE) * TILE + (i - tx * TILE))] = 1;
}

bool ObstacleRaster::blocked(double x, double y) const {
  std::int64_t i = std::int64_t(std::floor(x / CELL)), j = std::int64_t(std::floor(y / CELL));
  // Must split cells into tiles exactly as mark does.
  std::int64_t tx = i >= 0 ? i / TILE : (i - TILE + 1) / TILE, ty = j >= 0 ? j / TILE : (j - TILE + 1) / TILE;
  auto it = tiles_.find(tile_key(tx, ty));
  // No tile means nothing was marked there, so the point is free.
  if (it == tiles_.end()) return false;
  return it->second[std::size_t((j - ty * TILE) * TILE + (i - tx * TILE))] != 0;
}

std::size_t ObstacleRaster::blocked_cells() const {
  std::size_t n = 0;
  for (const auto& [k, t] : tiles_) n += std::size_t(std::count(t.begin(), t.end(), 1));
  return n;
}

void ObstacleRaster::test_point(const glm::dvec3& p, const GroundFn& ground) {
  bool terrace = false;
  double g = ground(p.x, p.y, &terrace);
  double h = p.z - g;
  // Either in the body's band or, off the terrace, between 0.35 and 4 m below the ground.
  if ((h > BODY_LO && h < BODY_HI) || (!terrace && h < -DITCH && h > -4.0)) mark(p.x, p.y);
}

void ObstacleRaster::test_span(const glm::dvec3& p, const glm::dvec3& q, const GroundFn& ground) {
  // A vertical run of a wall: it blocks where it crosses the body's band.
  glm::dvec2 m = (glm::dvec2(p) + glm::dvec2(q)) * 0.5;
  bool terrace = false;
  // The ground is asked once, at the middle of the run, and taken as level along it.
  double g = ground(m.x, m.y, &terrace);
  double lo = std::min(p.z, q.z) - g, hi = std::max(p.z, q.z) - g;
  // The run need only overlap the band: a wall from 0 to 3 m blocks, a lintel from 2.1 to 2.6 m
  // does not.
  bool body = hi > BODY_LO && lo < BODY_HI;
  bool ditch = !terrace && lo < -DITCH && hi > -4.0 && hi < BODY_HI;
  if (!body && !ditch) return;
  double len = glm::length(glm::dvec2(q - p));
  // Half-cell steps leave no gaps along a leaning run; an upright one has length 0 and marks its
  // single cell.
  int n = std::max(1, int(std::ceil(len / (CELL * 0.5))));
  for (int k = 0; k <= n; ++k) {
    glm::dvec2 r = glm::dvec2(p) + glm::dvec2(q - p) * (double(k) / n);
    mark(r.x, r.y);
  }
}

void ObstacleRaster::add_triangle(const glm::dvec3& a, const glm::dvec3& b, const glm::dvec3& c, const GroundFn& ground) {
  glm::dvec3 n = glm::cross(b - a, c - a);
  double area2 = glm::length(n);
  // A sliver without area has no usable normal, and the division below would fail.
  if (area2 < 1e-10) return;
  // The cosine of the slope, whichever way the triangle is wound; 0.5 parts the two treatments at
  // 60 degrees.
  double nz = std::fabs(n.z) / area2;
  const double step = CELL * 0.5;
  if (nz >= 0.5) {
    // Floors underfoot and roofs overhead are common and never in the
    // way: judge the corners and the middle first.
    {
      bool floor = true, overhead = true;
      const glm::dvec3 probes[4] = {a, b, c, (a + b + c) / 3.0};
      for (const auto& p : probes) {
        bool terrace = false;
        double h = p.z - ground(p.x, p.y, &terrace);
        // Stricter than test_point by 0.1 m on both sides, so heights from -0.25 to 0.25 m pass as
        // floor and ground that varies a little between the probes is allowed for.
        floor = floor && h > -DITCH + 0.1 && h < BODY_LO - 0.1;
        overhead = overhead && h > BODY_HI + 0.3;
      }
      double ex = std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x});
      double ey = std::max({a.y, b.y, c.y}) - std::min({a.y, b.y, c.y});
      // Small enough that the ground under it cannot bend much.
      if ((floor || overhead) && std::max(ex, ey) < 40.0) return;
    }
    const double step = CELL;
    // A surface one can stand on or under: sample it and test each point.
    double ex = std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x});
    double ey = std::max({a.y, b.y, c.y}) - std::min({a.y, b.y, c.y});
    // Divided by the larger plan extent, so neighbouring samples along an edge differ by at most
    // one cell in x and in y.
    int nu = std::max(1, int(std::ceil(std::max(ex, ey) / step)));
    for (int i = 0; i <= nu; ++i)
      for (int j = 0; i + j <= nu; ++j) {
        double u = double(i) / nu, v = double(j) / nu;
        test_point(a + (b - a) * u + (c - a) * v, ground);
      }
    return;
  }
  // A steep face: cut it by vertical planes across its longest plan extent
  // and test each cut's vertical run.
  glm::dvec2 pa(a), pb(b), pc(c);
  glm::dvec2 axis = pb - pa;
  if (glm::length(pc - pa) > glm::length(axis)) axis = pc - pa;
  if (glm::length(pc - pb) > glm::length(axis)) axis = pc - pb;
  if (glm::length(axis) < 1e-9) {
    // Seen from above, a point: one vertical run at it.
    double lo = std::min({a.z, b.z, c.z}), hi = std::max({a.z, b.z, c.z});
    test_span({a.x, a.y, lo}, {a.x, a.y, hi}, ground);
    return;
  }
  axis = glm::normalize(axis);
  const glm::dvec3* v[3] = {&a, &b, &c};
  double t[3] = {glm::dot(pa, axis), glm::dot(pb, axis), glm::dot(pc, axis)};
  double t0 = std::min({t[0], t[1], t[2]}), t1 = std::max({t[0], t[1], t[2]});
  // Half-cell spacing: a face 1 m long in plan gets 8 steps and 9 cuts.
  int ns = std::max(1, int(std::ceil((t1 - t0) / step)));
  for (int s = 0; s <= ns; ++s) {
    double ts = t0 + (t1 - t0) * (double(s) / ns);
    glm::dvec3 hits[3];
    int nh = 0;
    for (int e = 0; e < 3 && nh < 3; ++e) {
      int i = e, j = (e + 1) % 3;
      double ti = t[i], tj = t[j];
      // The tolerance keeps cuts through a corner from missing both edges that meet there.
      if ((ts < std::min(ti, tj) - 1e-9) || (ts > std::max(ti, tj) + 1e-9)) continue;
      // An edge lying within the cut gives its start point; its other end comes from the next
      // edge.
      double f = std::fabs(tj - ti) < 1e-12 ? 0.0 : (ts - ti) / (tj - ti);
      hits[nh++] = *v[i] + (*v[j] - *v[i]) * std::clamp(f, 0.0, 1.0);
    }
    if (nh == 0) continue;
    glm::dvec3 lo = hits[0], hi = hits[0];
    for (int k = 1; k < nh; ++k) {
      if (hits[k].z < lo.z) lo = hits[k];
      if (hits[k].z > hi.z) hi = hits[k];
    }
    test_span(lo, hi, ground);
  }
}

}  // namespace crowd
