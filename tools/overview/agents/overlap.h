#pragma once
// Whether figures standing or walking at one moment take the same ground:
// each covers a rectangle along its heading (see kinds.h).
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "tools/overview/agents/kinds.h"

namespace crowd {

struct Body {
  glm::dvec3 p{0.0};  // site frame
  double yaw = 0.0;   // heading as in the route's key frames
  Footprint fp;
};

// True when the two rectangles, each shrunk by `margin` on every side,
// intersect, and the figures stand less than 1.8 m apart in height.
bool bodies_overlap(const Body& a, const Body& b, double margin = 0.05);
// Every overlapping pair (i < j), found through a grid of 8 m cells.
std::vector<std::pair<int, int>> overlapping_pairs(const std::vector<Body>& bodies, double margin = 0.05);

}  // namespace crowd
