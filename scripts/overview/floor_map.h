#pragma once
// The floor map that the wall shader reads: one texel per cell of the
// terrace floor grid with two reals, the cell's floor height and the highest
// height-map value inside the cell (-100 where no height-map cell falls in).
// The height map shares the floor grid's low corner; its cell edge divides
// the floor grid's k times.
#include <vector>

#include "scripts/overview/terrace_floor.h"

namespace ov {

struct HeightMap {
  int nx = 0, ny = 0;
  double res = 1.0;
  std::vector<float> values;  // nx * ny, rows along site y
};

// Two reals per floor cell, row after row (rows along site y).
std::vector<float> floor_map_texels(const TerraceFloor& floor, const HeightMap& hm);

}  // namespace ov
