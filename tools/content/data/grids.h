#pragma once
// The terrace's raster data: the floor grid (walkable floor height per
// 1 m cell), the height map (highest built surface per 0.5 m cell, from the
// part models' triangles) and the paving map (kind of floor and wear).
#include <cstdint>
#include <string>
#include <vector>

#include "tools/content/geom/model.h"

namespace content {

struct FloatGrid {
  int nx = 0, ny = 0;
  float res = 1.0f;
  float x0 = 0.0f, y0 = 0.0f;  // site x, y of the low corner of cell (0, 0)
  std::vector<float> v;         // cell (i, j) at j * nx + i
  float& at(int i, int j) { return v[std::size_t(j) * std::size_t(nx) + std::size_t(i)]; }
  float at(int i, int j) const { return v[std::size_t(j) * std::size_t(nx) + std::size_t(i)]; }
};

// Grid box shared by the three maps: low corner (-232, -232), high corner (104, 256).
inline constexpr float GRID_X0 = -232.0f, GRID_Y0 = -232.0f, GRID_X1 = 104.0f, GRID_Y1 = 256.0f;

FloatGrid make_floor_grid();
// Highest surface of the given models' triangles (site frame) in each cell,
// never below the floor under it.
FloatGrid make_height_map(const std::vector<const Model*>& models, const FloatGrid& floor);
// Two bytes per texel over the grid box at 0.5 m: kind, wear.
std::vector<std::uint8_t> make_paving(int& nx, int& ny);

// Little-endian bytes of a grid's values.
std::vector<std::uint8_t> grid_bytes(const FloatGrid& g);

}  // namespace content
