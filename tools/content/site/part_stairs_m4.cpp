// The Apadana's two relief stairways, north and east. One layout along the
// facade, s measured from its centre: a block projecting 8.0 holds the
// central landing (s -5.6..5.6) and two flights of 28 risers climbing from
// the block's ends (s = +-16.8) toward the centre behind a parapet 1.1
// thick; the relief wings (s +-16.8..40.5) are the platform face with its
// parapet. The relief slabs and merlons are kit pieces placed by the layout.
#include "tools/content/arch/stairs.h"
#include "tools/content/arch/wall.h"
#include "tools/content/geom/shapes.h"
#include "tools/content/site/parts.h"
#include "tools/content/site/plan.h"
#include "tools/content/site/stairs_m4.h"

namespace content {

namespace {

void stairway(MeshBuilder& b, const M4Stair& st, std::size_t first_flight) {
  const float z0 = plan::Z_NORTH, z1 = plan::Z_APADANA;
  auto P = [&](float s, float t) { return st.at(s, t); };
  b.material("stone");
  for (std::size_t i = first_flight; i < first_flight + 2; ++i) {
    Flight f = plan::flights()[i];
    f.zbase = z0 - 0.3f;
    build_flight(b, f);
  }
  // Central landing mass and its front wall (the central panel).
  auto box_st = [&](float s0, float s1, float t0, float t1, float za, float zb, unsigned faces = FACES_ALL) {
    glm::vec2 a = P(s0, t0), c = P(s1, t1);
    b.box({std::min(a.x, c.x), std::min(a.y, c.y), za}, {std::max(a.x, c.x), std::max(a.y, c.y), zb}, faces);
  };
  box_st(-5.6f, 5.6f, 0.0f, 8.0f, z0 - 0.3f, z1, FACES_NO_BOTTOM);
  box_st(-5.6f, 5.6f, 6.9f, 8.0f, z1, 16.3f, FACES_NO_BOTTOM);
  // Newels at the panel's edges, above the spandrels' high ends.
  box_st(-6.2f, -5.6f, 6.9f, 8.0f, z0, 16.5f, FACES_NO_BOTTOM);
  box_st(5.6f, 6.2f, 6.9f, 8.0f, z0, 16.5f, FACES_NO_BOTTOM);
  // Flight parapets, 1.1 above the stair line, sloping toward the centre.
  for (float sg : {-1.0f, 1.0f}) {
    glm::vec2 a = P(sg * 16.8f, 7.45f), c = P(sg * 6.2f, 7.45f);
    float k = (16.8f - 6.2f) / 11.2f;
    build_ramp_wall(b, a, c, 1.1f, z0 - 0.3f, z0 + 1.1f, z0 - 0.3f, z0 + 1.1f + k * (z1 - z0));
  }
  // Wing parapets on the platform edge over the whole relief wing: the
  // wall behind the reliefs up to the towers (whose faces back the wing's
  // outer part), then the coping that seats the merlons over its whole
  // length, proud of the reliefs so that it also runs across the towers.
  for (float sg : {-1.0f, 1.0f}) {
    build_wall(b, P(sg * 16.8f, -0.55f), P(sg * M4_TOWER_S, -0.55f), 1.1f, z1, 16.06f);
    build_wall(b, P(sg * 16.8f, M4_COPING_T), P(sg * M4_WING_END_S, M4_COPING_T), 1.35f, 15.96f, 16.16f);
  }
}

}  // namespace

M4Stair m4_north() { return {{-130.6f, 116.6f}, {1.0f, 0.0f}, {0.0f, 1.0f}}; }
M4Stair m4_east() { return {{-71.4f, 57.3f}, {0.0f, 1.0f}, {1.0f, 0.0f}}; }

void build_part_stairs_m4(Model& m) {
  stairway(m.node("stairs_m4_north"), m4_north(), plan::FLIGHT_APADANA_N);
  stairway(m.node("stairs_m4_east"), m4_east(), plan::FLIGHT_APADANA_E);
}

}  // namespace content
