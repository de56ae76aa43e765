#pragma once
// Stair flights with real steps: each step has its tread, its riser and its
// two side faces down to a base height, so a flight reads as solid masonry.
#include <glm/glm.hpp>

#include "tools/content/geom/mesh_builder.h"

namespace content {

struct Flight {
  glm::vec2 start;           // plan point: middle of the first riser's foot
  glm::vec2 dir{1.0f, 0.0f};  // plan direction of the climb (unit)
  float width = 3.0f;
  int risers = 10;
  float rise = 0.15f;
  float tread = 0.35f;
  float z0 = 0.0f;     // height at the foot
  float zbase = 0.0f;  // the flight is solid down to here
  bool sides = true;   // side faces (off where walls or parapets hide them)
  bool back = false;   // the back face under the last tread
};

void build_flight(MeshBuilder& b, const Flight& f);
// Height of the walking surface of a flight at plan point p, or a value
// below -1e8 when p lies outside the flight.
float flight_height(const Flight& f, const glm::vec2& p);
// The flight's plan length (risers times tread).
inline float flight_length(const Flight& f) { return float(f.risers) * f.tread; }

}  // namespace content
