/*
 * Samples the site into row-by-row rasters over one shared box, taking each value at the cell's
 * centre. The floor grid comes first, because the height map needs it: model triangles are
 * rasterised to their highest surface, then raised to the floor or blanked where there is none.
 * Paving is worked out separately, from the terrace outline, a table of rectangles and the
 * distance to two paths. Float grids can then be flattened to bytes in a fixed order.
 */
#include "tools/content/data/grids.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "tools/content/site/plan.h"

namespace content {

FloatGrid make_floor_grid() {
  FloatGrid g;
  g.res = 1.0f;
  g.x0 = GRID_X0;
  g.y0 = GRID_Y0;
  g.nx = int(std::lround((GRID_X1 - GRID_X0) / g.res));
  g.ny = int(std::lround((GRID_Y1 - GRID_Y0) / g.res));
  g.v.assign(std::size_t(g.nx) * std::size_t(g.ny), plan::FLOOR_NONE);
  for (int j = 0; j < g.ny; ++j)
    for (int i = 0; i < g.nx; ++i) {
      // The half cell moves the sample to the centre: cell 0 is read at -231.5, not at the box
      // edge -232.
      glm::vec2 c{g.x0 + (float(i) + 0.5f) * g.res, g.y0 + (float(j) + 0.5f) * g.res};
      g.at(i, j) = plan::floor_height(c);
    }
  return g;
}

namespace {

void raster_triangle(FloatGrid& g, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
  // Cell centres inside the triangle's plan.
  float minx = std::min({a.x, b.x, c.x}), maxx = std::max({a.x, b.x, c.x});
  float miny = std::min({a.y, b.y, c.y}), maxy = std::max({a.y, b.y, c.y});
  // Subtracting 0.5 turns a position into an index counted between cell centres. The range is
  // rounded outward and clipped to the grid, so it may hold cells outside the triangle, which the
  // weights below reject; a triangle wholly off the grid leaves it empty.
  int i0 = std::max(0, int(std::floor((minx - g.x0) / g.res - 0.5f)));
  int i1 = std::min(g.nx - 1, int(std::ceil((maxx - g.x0) / g.res - 0.5f)));
  int j0 = std::max(0, int(std::floor((miny - g.y0) / g.res - 0.5f)));
  int j1 = std::min(g.ny - 1, int(std::ceil((maxy - g.y0) / g.res - 0.5f)));
  if (i0 > i1 || j0 > j1) return;
  // Sampled at cell centres: a surface counts where it covers a centre, so
  // an overhang of a few centimetres does not claim the cell beside it.
  float d = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  // d is twice the signed plan area. Vertical faces have none and are skipped, which also avoids
  // dividing by zero; either winding works, as the sign cancels in the weights.
  if (std::abs(d) > 1e-6f) {
    for (int j = j0; j <= j1; ++j)
      for (int i = i0; i <= i1; ++i) {
        float px = g.x0 + (float(i) + 0.5f) * g.res, py = g.y0 + (float(j) + 0.5f) * g.res;
        float w1 = ((px - a.x) * (c.y - a.y) - (c.x - a.x) * (py - a.y)) / d;
        float w2 = ((b.x - a.x) * (py - a.y) - (px - a.x) * (b.y - a.y)) / d;
        float w0 = 1.0f - w1 - w2;
        // The small slack keeps a centre lying on an edge shared by two triangles from being lost
        // to rounding in both.
        if (w0 < -1e-4f || w1 < -1e-4f || w2 < -1e-4f) continue;
        float& cell = g.at(i, j);
        cell = std::max(cell, w0 * a.z + w1 * b.z + w2 * c.z);
      }
  }
}

}  // namespace

FloatGrid make_height_map(const std::vector<const Model*>& models, const FloatGrid& floor) {
  FloatGrid g;
  g.res = 0.5f;
  g.x0 = GRID_X0;
  g.y0 = GRID_Y0;
  g.nx = int(std::lround((GRID_X1 - GRID_X0) / g.res));
  g.ny = int(std::lround((GRID_Y1 - GRID_Y0) / g.res));
  g.v.assign(std::size_t(g.nx) * std::size_t(g.ny), plan::FLOOR_NONE);
  // Vertex positions are used as they stand, with no node transform applied, so they must already
  // be in site coordinates.
  for (const Model* m : models)
    for (std::size_t n = 0; n < m->node_count(); ++n)
      for (const auto& s : m->node_mesh(n).surfaces())
        for (std::size_t t = 0; t + 2 < s.indices.size(); t += 3)
          raster_triangle(g, s.positions[s.indices[t]], s.positions[s.indices[t + 1]], s.positions[s.indices[t + 2]]);
  // Height cells per floor cell, here 1.0 / 0.5 = 2, so height cell (5, 3) reads floor cell (2,
  // 1). This relies on both grids starting at the same corner.
  int k = int(std::lround(floor.res / g.res));
  for (int j = 0; j < g.ny; ++j)
    for (int i = 0; i < g.nx; ++i) {
      float f = floor.at(std::min(floor.nx - 1, i / k), std::min(floor.ny - 1, j / k));
      float& c = g.at(i, j);
      // Where there is no floor, anything built is dropped too, so the map holds heights only over
      // floor cells.
      if (f > plan::FLOOR_NONE) c = std::max(c, f);
      else c = plan::FLOOR_NONE;
    }
  return g;
}

std::vector<std::uint8_t> make_paving(int& nx, int& ny) {
  const float res = 0.5f;
  nx = int(std::lround((GRID_X1 - GRID_X0) / res));
  ny = int(std::lround((GRID_Y1 - GRID_Y0) / res));
  enum Kind : std::uint8_t { EARTH = 0, FLAGS = 1, LIME = 2, RED = 3, BRICK = 4, GRAVEL = 5 };
  struct Area {
    float x0, y0, x1, y1;
    std::uint8_t kind;
  };
  // Order matters where rectangles overlap, as the last match wins: (-20, -54) lies in the east
  // lane and in the Harem, and ends up RED.
  static const Area areas[] = {
      {-218, -150, -45, -2, LIME},            // central courts
      {-45, -56, 84, -2, FLAGS},              // east lane
      {-2, -185, 76, -56, RED},               // Treasury
      {-42, -182, -4, -52, RED},              // Harem
      {-132, -182, -42, -150, RED},
      {-230, -230, -132, -150, BRICK},        // southern lower terrace
      {52, -50, 90, 240, GRAVEL},             // garrison, stables
      {-27.5f, 57.5f, 47.5f, 148.5f, LIME},   // Hundred Columns hall
      {-52, 0, -24, 36, LIME},                // Tripylon
      {-189.6f, -2.0f, -71.4f, 116.6f, LIME},  // Apadana
      {-165, -48, -135, -8, LIME},            // Tachara
      {-118, -146, -42, -79.25f, LIME},       // Hadish
      {-160.8f, 170.3f, -131.8f, 199.2f, FLAGS},  // Gate
  };
  // Paths the processions wear, as polylines of plan points.
  static const std::vector<glm::vec2> route = {{-213.5f, 184.0f}, {-213.5f, 214.5f}, {-190.5f, 217.5f},
                                               {-190.5f, 195.2f}, {-185, 184.75f},   {-146.3f, 184.75f},
                                               {-146.3f, 169.0f}, {-150, 140},        {-149.0f, 120.0f},
                                               {-130.6f, 120.0f}, {-130.6f, 40.0f}};
  static const std::vector<glm::vec2> army = {{-131.8f, 184.75f}, {-25.55f, 184.75f}, {10.0f, 150.0f}, {10.0f, 95.0f}};
  auto dist_to = [](const std::vector<glm::vec2>& line, glm::vec2 p) {
    float best = 1e9f;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
      glm::vec2 a = line[i], ab = line[i + 1] - a;
      // Projects p on the segment and clamps to its ends; the floor of 1e-6 avoids dividing by
      // zero when two points coincide.
      float t = std::clamp(glm::dot(p - a, ab) / std::max(1e-6f, glm::dot(ab, ab)), 0.0f, 1.0f);
      best = std::min(best, glm::length(p - (a + ab * t)));
    }
    return best;
  };
  std::vector<std::uint8_t> out(std::size_t(nx) * std::size_t(ny) * 2u, 0);
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      glm::vec2 p{GRID_X0 + (float(i) + 0.5f) * res, GRID_Y0 + (float(j) + 0.5f) * res};
      std::uint8_t kind = EARTH, wear = 0;
      if (plan::point_in_polygon(plan::terrace_outline(), p)) {
        kind = FLAGS;
        for (const auto& a : areas)
          if (p.x >= a.x0 && p.x < a.x1 && p.y >= a.y0 && p.y < a.y1) kind = a.kind;
        // Wear fades from 180 on the route to 0 at 4 m. The added 1.5 makes the army's path
        // fainter and narrower: 113 on its line, gone 2.5 m away.
        float d = std::min(dist_to(route, p), dist_to(army, p) + 1.5f);
        if (d < 4.0f) wear = std::uint8_t(std::lround(180.0f * (1.0f - d / 4.0f)));
        // The festival carpet down the hall's central aisle.
        if (p.x > -132.0f && p.x < -129.2f && p.y > 33.0f && p.y < 93.3f) wear = 255;
      }
      std::size_t k = (std::size_t(j) * std::size_t(nx) + std::size_t(i)) * 2u;
      out[k] = kind;
      out[k + 1] = wear;
    }
  return out;
}

std::vector<std::uint8_t> grid_bytes(const FloatGrid& g) {
  std::vector<std::uint8_t> out(g.v.size() * 4u);
  for (std::size_t i = 0; i < g.v.size(); ++i) {
    // Copies the float's bits and splits them by shifts, so the output order does not depend on
    // the machine: 1.0 becomes 00 00 80 3f.
    std::uint32_t u;
    std::memcpy(&u, &g.v[i], 4);
    out[i * 4 + 0] = std::uint8_t(u & 0xffu);
    out[i * 4 + 1] = std::uint8_t((u >> 8) & 0xffu);
    out[i * 4 + 2] = std::uint8_t((u >> 16) & 0xffu);
    out[i * 4 + 3] = std::uint8_t((u >> 24) & 0xffu);
  }
  return out;
}

}  // namespace content
