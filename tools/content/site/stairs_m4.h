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

// Where the corner towers begin along the facade, where the relief wings
// end, the middle of the wing coping (t) and of the merlons on it.
inline constexpr float M4_TOWER_S = 29.9f;
inline constexpr float M4_WING_END_S = 40.5f;
inline constexpr float M4_COPING_T = -0.225f;
inline constexpr float M4_MERLON_T = 0.2f;

M4Stair m4_north();
M4Stair m4_east();

}  // namespace content
