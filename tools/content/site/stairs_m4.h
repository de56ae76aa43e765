#pragma once
// The frame of an Apadana relief stairway: s along the facade from its
// centre, t outward from the facade (0 at the platform face, 8 at the
// block's front).
#include <glm/glm.hpp>

namespace content {

struct M4Stair {
  glm::vec2 centre;  // facade centre on the platform edge
  glm::vec2 s_axis;  // direction of growing s
  glm::vec2 out;     // outward normal of the facade
  glm::vec2 at(float s, float t) const { return centre + s_axis * s + out * t; }
};

M4Stair m4_north();
M4Stair m4_east();

}  // namespace content
