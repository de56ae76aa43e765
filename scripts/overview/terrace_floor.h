#pragma once
// The terrace floor grid: floor heights (site z) in square cells over the
// terrace, read from terrace_floor.json (nx, ny, res, box) and
// terrace_floor.bin (nx * ny little-endian floats, rows along site y).
#include <array>
#include <string>
#include <vector>

namespace ov {

struct TerraceFloor {
  int nx = 0, ny = 0;
  double res = 1.0;
  std::array<double, 4> box{0, 0, 0, 0};
  std::vector<float> values;  // empty: the grid has no values

  // Reads the pair of files of the content root (`json_rel` and the .bin
  // beside it). A missing or empty .bin leaves `values` empty; a .bin whose
  // size is not nx * ny floats is refused with a message naming it.
  bool load(const std::string& json_rel, const std::string& bin_rel, std::string* error);
  bool has_values() const { return !values.empty(); }
  // The floor height of the cell under the scene point (x, z), if the point
  // lies on the grid. Indices truncate toward zero.
  bool height_at(float scene_x, float scene_z, float* out) const;
};

}  // namespace ov
