// The terrace: the fill within its retaining walls, the courts of every
// floor zone not under a building, the level stairs, the edge parapets.
#include <algorithm>

#include "tools/content/arch/stairs.h"
#include "tools/content/arch/wall.h"
#include "tools/content/geom/shapes.h"
#include "tools/content/site/parts.h"
#include "tools/content/site/plan.h"

namespace content {

namespace {

// The fill without the southern lower terrace (x < -132, y < -150).
std::vector<glm::vec2> upper_fill() {
  const auto& fill = plan::terrace_fill();
  std::vector<glm::vec2> v{{-214.0f, -150.0f}};
  for (std::size_t i = 3; i < fill.size(); ++i) v.push_back(fill[i]);
  v.push_back({-132.0f, -214.0f});
  v.push_back({-132.0f, -150.0f});
  return v;
}

std::vector<glm::vec2> lower_fill() {
  return {{-206, -214}, {-132, -214}, {-132, -150}, {-214, -150}, {-214, -160}, {-206, -160}};
}

void raised_court(MeshBuilder& b, const plan::Zone& z, float base) {
  auto poly = clip_polygon_rect(plan::terrace_outline(), z.x0, z.y0, z.x1, z.y1);
  if (poly.size() < 3) return;
  b.material("stone");
  b.prism(poly, base - 0.5f, z.z, false, false, true);
  b.material("court");
  b.prism(poly, base - 0.5f, z.z, true, false, false);
}

}  // namespace

void build_part_terrace(Model& m) {
  MeshBuilder& fill = m.node("terrace_fill");
  const float foot = -3.0f;
  fill.material("stone");
  fill.prism(upper_fill(), foot, plan::Z_NORTH, false, false, true);
  fill.prism(lower_fill(), foot, 9.50f, false, false, true);
  fill.material("court");
  fill.prism(upper_fill(), foot, plan::Z_NORTH, true, false, false);
  fill.prism(lower_fill(), foot, 9.50f, true, false, false);

  // Courts raised above the north level (buildings raise their own).
  MeshBuilder& courts = m.node("terrace_courts");
  const auto& zones = plan::floor_zones();
  raised_court(courts, zones[1], plan::Z_NORTH);  // central courts
  raised_court(courts, zones[2], plan::Z_NORTH);  // east lane
  raised_court(courts, zones[4], plan::Z_NORTH);  // Harem north court and main wing ground
  raised_court(courts, zones[5], plan::Z_NORTH);  // Harem west wing ground

  // Level stairs between the zones.
  MeshBuilder& stairs = m.node("terrace_stairs");
  stairs.material("stone");
  const auto& fl = plan::flights();
  for (std::size_t i = plan::FLIGHT_LEVEL; i < plan::FLIGHT_LEVEL + 4; ++i) {
    Flight f = fl[i];
    f.zbase = f.z0 - 0.5f;
    build_flight(stairs, f);
    // Side walls flanking the flight.
    glm::vec2 n{-f.dir.y, f.dir.x};
    for (float s : {-1.0f, 1.0f}) {
      glm::vec2 a = f.start + n * (s * (f.width * 0.5f + 0.35f));
      glm::vec2 c = a + f.dir * flight_length(f);
      float ztop = f.z0 + float(f.risers) * f.rise;
      build_ramp_wall(stairs, a, c, 0.7f, f.z0 - 0.2f, f.z0 + 0.9f, f.z0 - 0.2f, ztop + 0.9f);
    }
  }

  // Parapets along the edges of the terrace, at the floor inside each edge.
  MeshBuilder& edge = m.node("terrace_parapets");
  edge.material("stone");
  const auto& ol = plan::terrace_outline();
  for (std::size_t i = 0; i < ol.size(); ++i) {
    glm::vec2 a = ol[i], c = ol[(i + 1) % ol.size()];
    glm::vec2 d = glm::normalize(c - a), n{d.y, -d.x};  // clockwise outline: inward is to the right
    glm::vec2 mid = (a + c) * 0.5f;
    // Leave the stairway's front open.
    if (a.x == -218.0f && c.x == -218.0f) {
      float z = plan::Z_NORTH;
      build_wall(edge, {a.x + 0.3f, std::min(a.y, c.y)}, {a.x + 0.3f, 147.5f}, 0.6f, z, z + 1.0f);
      build_wall(edge, {a.x + 0.3f, 222.0f}, {a.x + 0.3f, std::max(a.y, c.y)}, 0.6f, z, z + 1.0f);
      continue;
    }
    float z = plan::floor_height(mid + n * 1.5f);
    if (z < -100.0f) continue;
    build_wall(edge, a + n * 0.3f, c + n * 0.3f, 0.6f, z, z + 1.0f);
  }
}

}  // namespace content
