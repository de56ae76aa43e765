// Army Street, walled on both sides with guard niches, and the Unfinished
// Gate at its east end: rough piers, column bases and a few drums, loose
// blocks, no roof.
#include "tools/content/arch/column.h"
#include "tools/content/arch/wall.h"
#include "tools/content/geom/shapes.h"
#include "tools/content/site/parts.h"
#include "tools/content/site/plan.h"

namespace content {

void build_part_army_street(Model& m) {
  const float z = plan::Z_NORTH, top = z + 7.3f;
  MeshBuilder& w = m.node("army_street_walls");
  // Walls 3.0 thick: ashlar footing 0.9, plastered mud brick, coping.
  for (float yc : {178.25f, 191.25f}) {
    // Stepped guard niches, 1.6 wide and 0.6 deep, every 7.0 on both faces.
    std::vector<Opening> niches;
    for (int k = 0; k < 14; ++k) {
      float x = -128.3f + 7.0f * float(k);
      float s = x - (-131.8f);
      niches.push_back({s - 0.8f, s + 0.8f, z + 0.9f, z + 3.6f, 1, 0.6f});
      niches.push_back({s - 0.8f, s + 0.8f, z + 0.9f, z + 3.6f, -1, 0.6f});
      niches.push_back({s - 0.5f, s + 0.5f, z + 3.6f, z + 4.1f, 1, 0.35f});
      niches.push_back({s - 0.5f, s + 0.5f, z + 3.6f, z + 4.1f, -1, 0.35f});
    }
    w.material("ashlar");
    build_wall(w, {-131.8f, yc}, {-39.8f, yc}, 3.0f, z, z + 0.9f);
    w.material("plaster");
    build_wall(w, {-131.8f, yc}, {-39.8f, yc}, 3.0f, z + 0.9f, top - 0.4f, niches);
    w.material("ov_cornice");
    build_wall(w, {-131.8f, yc}, {-39.8f, yc}, 3.3f, top - 0.4f, top);
    build_merlons(w, {-131.8f, yc}, {-39.8f, yc}, top, 1.4f, 1.0f, 0.8f, 1.1f, 3);
  }

  // The Unfinished Gate: centre (-25.55, 184.75), x -39.8..-11.3, y 170.5..199.0.
  MeshBuilder& g = m.node("unfinished_gate");
  g.material("ashlar");
  const float cx = -25.55f, cy = 184.75f, ph = z + 6.0f;
  // West door piers (from the street), east door piers, south door piers.
  g.box({-39.8f, 180.25f, z}, {-34.0f, 182.85f, ph}, FACES_NO_BOTTOM);
  g.box({-39.8f, 186.65f, z}, {-34.0f, 189.25f, ph}, FACES_NO_BOTTOM);
  g.box({-17.1f, 180.25f, z}, {-11.3f, 182.85f, ph - 1.2f}, FACES_NO_BOTTOM);
  g.box({-17.1f, 186.65f, z}, {-11.3f, 189.25f, ph - 0.6f}, FACES_NO_BOTTOM);
  g.box({cx - 5.3f, 170.5f, z}, {cx - 2.3f, 175.0f, ph - 0.8f}, FACES_NO_BOTTOM);
  g.box({cx + 2.3f, 170.5f, z}, {cx + 5.3f, 175.0f, ph}, FACES_NO_BOTTOM);
  // Wall foundations, a course high.
  build_wall(g, {-39.8f, 171.6f}, {-11.3f, 171.6f}, 2.2f, z, z + 0.6f,
             {{11.95f, 16.55f, z, z + 1.0f, 0, 0}});
  build_wall(g, {-39.8f, 197.9f}, {-11.3f, 197.9f}, 2.2f, z, z + 0.6f);
  build_wall(g, {-38.7f, 172.7f}, {-38.7f, 180.25f}, 2.2f, z, z + 0.6f);
  build_wall(g, {-38.7f, 189.25f}, {-38.7f, 196.8f}, 2.2f, z, z + 0.6f);
  build_wall(g, {-12.4f, 172.7f}, {-12.4f, 180.25f}, 2.2f, z, z + 0.6f);
  build_wall(g, {-12.4f, 189.25f}, {-12.4f, 196.8f}, 2.2f, z, z + 0.6f);
  // Four column bases at the centre +-4.25, a few unfluted drums.
  g.material("stone");
  int k = 0;
  for (float dx : {-4.25f, 4.25f})
    for (float dy : {-4.25f, 4.25f}) {
      glm::vec2 c{cx + dx, cy + dy};
      g.box({c.x - 1.3f, c.y - 1.3f, z}, {c.x + 1.3f, c.y + 1.3f, z + 0.5f}, FACES_NO_BOTTOM);
      g.cylinder(c, 1.0f, 0.9f, z + 0.5f, z + 1.2f, 16);
      if (k == 0 || k == 3) g.cylinder(c, 0.72f, 0.72f, z + 1.2f, z + 2.6f + 0.8f * float(k), 16);
      ++k;
    }
  // Loose blocks lying about.
  g.material("ashlar");
  const glm::vec3 blocks[] = {{-31.0f, 178.0f, 1.2f}, {-20.5f, 192.5f, 0.9f}, {-14.0f, 176.0f, 1.4f},
                              {-28.0f, 194.5f, 1.1f}, {-6.0f, 183.0f, 1.0f}};
  for (const auto& b : blocks)
    g.box_yaw({b.x, b.y}, {1.2f, 0.7f}, z, z + b.z, b.x * 0.37f, FACES_NO_BOTTOM);
}

}  // namespace content
