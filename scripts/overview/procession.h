#pragma once
// A procession of the festival's crowds: one delegation walking its circuit
// on a baked route, and where a route's figure stands at a moment.
#include <glm/vec3.hpp>

namespace ov {

struct Procession {
  int row = 0;          // route row
  double phase = 0.0;   // seconds
  double arrive = 0.0;  // route time of its arrival at the audience, seconds
  int nation = 0;       // index into the delegation list
};

struct RoutePos {
  glm::vec3 pos{0.0f};  // scene frame
  double tau = 0.0;     // route time, seconds
};

}  // namespace ov
