/*
 * Decides whether a figure of a given half-width can stand at a point, walk a straight line or
 * follow a route, and words the reason when it can't. A route check calls the walk check for each
 * span, which asks the point test at close samples. The point test tries registered circles, walls
 * and boxes first, through a grid built on the first query after one is added, then the ground's
 * footprints, then either the obstacle raster or the height map. An empty string means yes
 * throughout.
 */
#include "tools/overview/agents/walkability.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace crowd {
namespace {

std::string where(glm::dvec2 p) {
  char b[64];
  std::snprintf(b, sizeof b, "(%.2f, %.2f)", p.x, p.y);
  return b;
}

// Clamping t keeps the nearest point on the segment: for p (5, 3) and a segment (0, 0) to (4, 0),
// t is 1.25, cut to 1, so the distance is 3.16 and not 3. A segment of zero length counts as the
// point a.
double segment_distance(glm::dvec2 p, glm::dvec2 a, glm::dvec2 b) {
  glm::dvec2 ab = b - a;
  double l2 = glm::dot(ab, ab);
  double t = l2 > 0 ? std::clamp(glm::dot(p - a, ab) / l2, 0.0, 1.0) : 0.0;
  return glm::length(p - (a + ab * t));
}

// Records why a place is blocked, if asked, and answers "not free".
template <class F>
bool fail(std::string* why, F&& reason) {
  // The reason comes as a callable so that no text is formatted when only yes or no is wanted.
  if (why) *why = reason();
  return false;
}

}  // namespace

bool Walkability::in_passage(glm::dvec2 p) const {
  // The height map's cells straddle a passage's edge; half a cell of grace.
  double m = ground_.height_map().valid() ? ground_.height_map().res * 0.5 : 0.0;
  for (const auto& b : passages_)
    if (p.x >= b.x0 - m && p.x <= b.x1 + m && p.y >= b.y0 - m && p.y <= b.y1 + m) return true;
  return false;
}

namespace {
constexpr double INDEX_CELL = 8.0;
// The mask stops a negative j from spreading its sign bits over the half that holds i.
std::int64_t index_key(std::int64_t i, std::int64_t j) { return (i << 32) ^ (j & 0xffffffffLL); }
}  // namespace

void Walkability::index() const {
  cells_.clear();
  auto put = [&](double x0, double y0, double x1, double y1, std::uint32_t tag) {
    // Reach: the widest figure or herd asked about, besides the thing's own size.
    const double m = 4.0;
    // Each thing is listed in every cell its widened bounds touch, so a query needs to look at one
    // cell only. A circle at x = 10 with radius 0.5 spans 5.5 to 14.5, columns 0 and 1. This holds
    // for half-widths up to m.
    for (auto j = std::int64_t(std::floor((y0 - m) / INDEX_CELL)); j <= std::int64_t(std::floor((y1 + m) / INDEX_CELL)); ++j)
      for (auto i = std::int64_t(std::floor((x0 - m) / INDEX_CELL)); i <= std::int64_t(std::floor((x1 + m) / INDEX_CELL)); ++i)
        cells_[index_key(i, j)].push_back(tag);
  };
  for (std::uint32_t n = 0; n < solids_.size(); ++n) {
    const auto& c = solids_[n];
    put(c.c.x - c.r, c.c.y - c.r, c.c.x + c.r, c.c.y + c.r, n);
  }
  for (std::uint32_t n = 0; n < walls_.size(); ++n) {
    const auto& w = walls_[n];
    put(std::min(w.a.x, w.b.x) - w.half, std::min(w.a.y, w.b.y) - w.half, std::max(w.a.x, w.b.x) + w.half,
        std::max(w.a.y, w.b.y) + w.half, n | (1u << 30));
  }
  for (std::uint32_t n = 0; n < boxes_.size(); ++n) {
    const auto& b = boxes_[n];
    put(b.x0, b.y0, b.x1, b.y1, n | (2u << 30));
  }
  indexed_ = true;
}

bool Walkability::blocked_impl(glm::dvec2 p, double hw, std::string* why) const {
  if (!indexed_) index();
  // Floor before the cast: x = -0.5 belongs to cell -1, while a bare cast would give 0.
  auto it = cells_.find(index_key(std::int64_t(std::floor(p.x / INDEX_CELL)), std::int64_t(std::floor(p.y / INDEX_CELL))));
  if (it != cells_.end()) {
    for (std::uint32_t tag : it->second) {
      std::uint32_t kind = tag >> 30, n = tag & 0x3fffffffu;
      if (kind == 0) {
        const auto& c = solids_[n];
        if (glm::length(p - c.c) < c.r + hw) return fail(why, [&] { return "inside a column or prop at " + where(c.c); });
      } else if (kind == 1) {
        const auto& w = walls_[n];
        if (segment_distance(p, w.a, w.b) < w.half + hw)
          return fail(why, [&] { return "inside a wall from " + where(w.a) + " to " + where(w.b); });
      } else {
        const auto& b = boxes_[n];
        if (p.x > b.x0 - hw && p.x < b.x1 + hw && p.y > b.y0 - hw && p.y < b.y1 + hw)
          return fail(why, [] { return std::string("inside a built block"); });
      }
    }
  }
  if (ground_.in_footprint(p, hw)) return fail(why, [&] { return "against a placed model at " + where(p); });
  // The figure's own width: its centre and four points around it.
  const glm::dvec2 probes[5] = {p, p + glm::dvec2(hw, 0), p - glm::dvec2(hw, 0), p + glm::dvec2(0, hw),
                                p - glm::dvec2(0, hw)};
  // When the raster has data it settles the matter and the height map below is never read, so
  // passages count only without it. Clear boxes lift the raster test alone; the solids and
  // footprints above still block.
  const auto& built = ground_.obstacles();
  if (!built.empty()) {
    // The site's own geometry decides: walls, columns and piers stand in
    // the raster, roofs and lintels do not.
    for (const auto& q : probes) {
      bool clear = false;
      for (const auto& b : clear_) clear = clear || b.contains(q);
      if (!clear && built.blocked(q.x, q.y)) return fail(why, [&] { return "against built geometry at " + where(q); });
    }
    return true;
  }
  for (const auto& q : probes) {
    auto floor = ground_.floor_cell(q.x, q.y);
    // A probe off the floor grid has no level to compare with and can't block here.
    if (!floor) continue;
    auto built = ground_.built(q.x, q.y);
    // With the floor at 2.0, something built to 3.1 passes and 3.3 blocks.
    if (built && *built - *floor > WALL_HEIGHT && !in_passage(q)) {
      return fail(why, [&] {
        char b[96];
        std::snprintf(b, sizeof b, "under or in a wall (built %.2f over floor %.2f)", *built, *floor);
        return std::string(b) + " at " + where(q);
      });
    }
  }
  return true;
}

std::string Walkability::blocked(glm::dvec2 p, double hw) const {
  std::string why;
  return blocked_impl(p, hw, &why) ? std::string() : why;
}

std::string Walkability::check_walk(glm::dvec2 a, glm::dvec2 b, double hw) const {
  double len = glm::length(b - a);
  // A length of 1.1 gives 5 steps of 0.22 m; at least one step keeps the division below valid when
  // a equals b.
  int n = std::max(1, int(std::ceil(len / 0.25)));
  double prev = ground_.height(a.x, a.y);
  for (int i = 0; i <= n; ++i) {
    glm::dvec2 p = a + (b - a) * (double(i) / n);
    if (!free_at(p, hw)) return blocked(p, hw);
    double h = ground_.height(p.x, p.y);
    // Compared with the previous sample, not the start, so a long stair passes while each rise
    // stays small.
    if (i > 0 && std::fabs(h - prev) > MAX_STEP) {
      char buf[96];
      std::snprintf(buf, sizeof buf, "a drop of %.2f m", h - prev);
      return std::string(buf) + " at " + where(p);
    }
    prev = h;
  }
  return {};
}

std::string Walkability::check_route(const Keys& keys, double hw, double tol, double span_tol) const {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const Key& k = keys[i];
    double g = ground_.height(k.p.x, k.p.y);
    if (std::fabs(k.p.z - g) > tol) {
      char b[128];
      std::snprintf(b, sizeof b, "key frame %zu at height %.2f, ground %.2f", i, k.p.z, g);
      return std::string(b) + " at " + where(glm::dvec2(k.p));
    }
    if (i == 0) continue;
    const Key& a = keys[i - 1];
    glm::dvec2 pa(a.p), pb(k.p);
    double len = glm::length(pb - pa);
    // Two keys at one spot, such as a pause, have no span to walk; their heights were still tested
    // above.
    if (len < 1e-6) continue;
    if (auto why = check_walk(pa, pb, hw); !why.empty()) {
      char b[64];
      std::snprintf(b, sizeof b, "key frames %zu-%zu: ", i - 1, i);
      return b + why;
    }
    int n = std::max(1, int(std::ceil(len / 0.5)));
    // Only inner points, since both ends already met the tighter tolerance: a span of 1.2 m gives
    // n = 3 and tests at 0.4 and 0.8 m.
    for (int q = 1; q < n; ++q) {
      glm::dvec3 m = a.p + (k.p - a.p) * (double(q) / n);
      double gm = ground_.height(m.x, m.y);
      if (std::fabs(m.z - gm) > span_tol) {
        char b[128];
        std::snprintf(b, sizeof b, "between key frames %zu-%zu at height %.2f, ground %.2f", i - 1, i, m.z, gm);
        return std::string(b) + " at " + where(glm::dvec2(m));
      }
    }
  }
  return {};
}

}  // namespace crowd
