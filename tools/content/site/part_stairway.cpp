// The Grand Double Stairway: two mirrored halves about y 184.75, each a
// lower flight of 63 risers from the foot pavement to a landing and an
// upper flight of 48 turning back to the top landing; all solid stone.
#include "tools/content/arch/stairs.h"
#include "tools/content/arch/wall.h"
#include "tools/content/geom/shapes.h"
#include "tools/content/site/parts.h"
#include "tools/content/site/plan.h"

namespace content {

void build_part_stairway(Model& m) {
  MeshBuilder& b = m.node("stairway");
  b.material("stone");
  const auto& fl = plan::flights();
  for (std::size_t i = plan::FLIGHT_GRAND; i < plan::FLIGHT_GRAND + 4; ++i) {
    Flight f = fl[i];
    f.zbase = -0.5f;
    f.sides = true;
    build_flight(b, f);
  }
  const float zl = 6.793f, zt = plan::Z_NORTH;
  // Two low steps from the plain and the foot pavement.
  b.box({-218.0f, 179.5f, -0.5f}, {-217.5f, 190.0f, 0.15f}, FACES_NO_BOTTOM);
  b.box({-217.5f, 179.5f, -0.5f}, {-217.0f, 190.0f, plan::Z_PAVEMENT}, FACES_NO_BOTTOM);
  b.material("floor");
  b.box({-217.0f, 179.5f, -0.5f}, {-210.1f, 190.0f, plan::Z_PAVEMENT}, FACE_ZP);
  b.material("stone");
  b.box({-217.0f, 179.5f, -0.5f}, {-210.1f, 190.0f, plan::Z_PAVEMENT}, FACES_SIDES);
  // Landings, the spine between the flights and the top landing.
  b.box({-217.0f, 213.94f, -0.5f}, {-187.1f, 221.0f, zl}, FACES_NO_BOTTOM);
  b.box({-217.0f, 148.5f, -0.5f}, {-187.1f, 155.56f, zl}, FACES_NO_BOTTOM);
  b.box({-210.1f, 155.56f, -0.5f}, {-194.0f, 213.94f, zt}, FACES_NO_BOTTOM);
  b.box({-194.0f, 173.80f, -0.5f}, {-186.1f, 195.70f, zt}, FACES_NO_BOTTOM);
  // Parapets 1.1 above the stair line: west of the lower flights, at the
  // landings' ends, and the trench wall east of the upper flights. The
  // trench wall stops at the top landing, which opens east onto the court
  // before the Gate.
  MeshBuilder& p = m.node("stairway_parapets");
  p.material("stone");
  const float h = 1.1f;
  float len = 63 * 0.38f;
  build_ramp_wall(p, {-217.5f, 190.0f}, {-217.5f, 190.0f + len}, 1.0f, -0.5f, plan::Z_PAVEMENT + h, -0.5f, zl + h);
  build_ramp_wall(p, {-217.5f, 179.5f}, {-217.5f, 179.5f - len}, 1.0f, -0.5f, plan::Z_PAVEMENT + h, -0.5f, zl + h);
  p.box({-218.0f, 213.94f, -0.5f}, {-217.0f, 222.0f, zl + h}, FACES_NO_BOTTOM);
  p.box({-218.0f, 147.5f, -0.5f}, {-217.0f, 155.56f, zl + h}, FACES_NO_BOTTOM);
  p.box({-217.0f, 221.0f, -0.5f}, {-186.1f, 222.0f, zl + h}, FACES_NO_BOTTOM);
  p.box({-217.0f, 147.5f, -0.5f}, {-186.1f, 148.5f, zl + h}, FACES_NO_BOTTOM);
  p.box({-187.1f, 148.5f, -0.5f}, {-186.1f, 173.80f, zt + h}, FACES_NO_BOTTOM);
  p.box({-187.1f, 195.70f, -0.5f}, {-186.1f, 221.0f, zt + h}, FACES_NO_BOTTOM);
  // Parapets along the spine's open edges above the lower landings.
  p.box({-210.1f, 155.56f, zt}, {-194.0f, 156.16f, zt + h}, FACES_NO_BOTTOM);
  p.box({-210.1f, 213.34f, zt}, {-194.0f, 213.94f, zt + h}, FACES_NO_BOTTOM);
  p.box({-210.1f, 156.16f, zt}, {-209.5f, 213.34f, zt + h}, FACES_NO_BOTTOM);
}

}  // namespace content
