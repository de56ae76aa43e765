#pragma once
// The site drawn from its plan: the terrace outline, floor levels, stairways
// and main walls, and the slopes of the plain and the mountain. The crowd
// tool stands on it while the generated floor grid, height map and terrain
// are not in the content root; it matches their layout (same grid corner,
// cell size and levels), not their detail.
#include <vector>

#include <glm/glm.hpp>

#include "tools/overview/agents/ground.h"

namespace crowd {

// Terrace outline (site x, y), clockwise.
const std::vector<glm::dvec2>& terrace_outline();
bool point_in_polygon(const std::vector<glm::dvec2>& poly, glm::dvec2 p);

// Floor grid: corner (-232, -232), 1 m cells, 336 x 488; -1000 off the terrace.
HeightGrid plan_floor_grid();
// Height map over the floor grid's corner at 0.5 m: the floor, raised where
// walls, piers, parapets and roofs stand.
HeightGrid plan_height_map(const HeightGrid& floor);
// The plain (0 at the stairway's foot, falling gently west and south,
// rising north) and the mountain east of the terrace.
double plan_terrain(double x, double y);

}  // namespace crowd
