/*
 * Builds a stair flight's quads step by step and finds the step height at a plan point, both from
 * the same rise and tread along the climb, so the two must change together.
 */
#include "tools/content/arch/stairs.h"

#include <cmath>

namespace content {

void build_flight(MeshBuilder& b, const Flight& f) {
  glm::mat4 saved = b.transform();
  float yaw = std::atan2(f.dir.y, f.dir.x);
  b.set_transform(saved * xf_translate({f.start.x, f.start.y, 0.0f}) * xf_rotate_z(yaw));
  float hw = f.width * 0.5f;
  for (int k = 0; k < f.risers; ++k) {
    float u0 = float(k) * f.tread, u1 = u0 + f.tread;
    float zlo = f.z0 + float(k) * f.rise, ztop = zlo + f.rise;
    // Tread, riser, sides.
    b.quad({u0, -hw, ztop}, {u1, -hw, ztop}, {u1, hw, ztop}, {u0, hw, ztop});
    // Only the first riser reaches down to the base, closing the front of a flight raised above
    // it.
    float rb = k == 0 ? std::min(f.zbase, zlo) : zlo;
    b.quad({u0, hw, rb}, {u0, -hw, rb}, {u0, -hw, ztop}, {u0, hw, ztop});
    if (f.sides) {
      b.quad({u0, -hw, f.zbase}, {u1, -hw, f.zbase}, {u1, -hw, ztop}, {u0, -hw, ztop});
      b.quad({u1, hw, f.zbase}, {u0, hw, f.zbase}, {u0, hw, ztop}, {u1, hw, ztop});
    }
  }
  if (f.back) {
    float u = flight_length(f), ztop = f.z0 + float(f.risers) * f.rise;
    b.quad({u, -hw, f.zbase}, {u, hw, f.zbase}, {u, hw, ztop}, {u, -hw, ztop});
  }
  b.set_transform(saved);
}

float flight_height(const Flight& f, const glm::vec2& p) {
  glm::vec2 d = p - f.start;
  float u = glm::dot(d, f.dir);
  float v = glm::dot(d, glm::vec2(-f.dir.y, f.dir.x));
  if (u < 0.0f || u > flight_length(f) || std::abs(v) > f.width * 0.5f) return -1e9f;
  // On the far edge u / tread can reach `risers`, so ten steps could give k = 10; the clamp holds
  // it at 9.
  int k = std::min(f.risers - 1, int(u / f.tread));
  return f.z0 + float(k + 1) * f.rise;
}

}  // namespace content
