#pragma once
// The walkable ground of the site, in the site frame (x grid east, y grid
// north, z up): the terrace floor grid where the terrace is, the terrain
// everywhere else, and the height map of what is built on the terrace.
//
// Read from a build's content root (the generated floor grid, height map
// and terrain model), or drawn from the site plan when those are not there
// yet (see site_plan.h).
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "tools/overview/agents/obstacle_raster.h"

namespace crowd {

// A grid of heights, row-major with rows along site y; cell (i, j) covers
// x0 + i*res .. x0 + (i+1)*res and likewise in y.
struct HeightGrid {
  int nx = 0, ny = 0;
  double x0 = 0.0, y0 = 0.0, res = 1.0;
  std::vector<float> v;

  bool valid() const { return nx > 0 && ny > 0 && res > 0.0 && v.size() == std::size_t(nx) * ny; }
  bool cell(double x, double y, int& i, int& j) const;
  float at(int i, int j) const { return v[std::size_t(j) * nx + i]; }
  float& at(int i, int j) { return v[std::size_t(j) * nx + i]; }
};

// Heights of a triangle mesh seen from above, binned for quick look-ups.
class TerrainMesh {
 public:
  // Triangles in the site frame.
  void build(const std::vector<glm::dvec3>& positions, const std::vector<std::uint32_t>& indices);
  bool empty() const { return tris_.empty(); }
  // Highest surface of the mesh over (x, y), if any.
  std::optional<double> height(double x, double y) const;
  std::size_t triangle_count() const { return tris_.size() / 3; }

 private:
  std::vector<glm::dvec3> pos_;
  std::vector<std::uint32_t> tris_;
  double bx0_ = 0, by0_ = 0, bin_ = 8.0;
  // Queries come along walks: the triangle last found is tried first.
  mutable std::uint32_t last_ = 0;
  bool in_triangle(std::uint32_t t, double x, double y, double& z) const;
  int bnx_ = 0, bny_ = 0;
  std::vector<std::uint32_t> bin_start_, bin_tris_;
};

// The ground plan of a placed kit model that stands in the way: a house,
// villa or stall (a turned rectangle), a tree trunk or shrub (a circle).
struct Footprint2 {
  glm::dvec2 c{0.0};
  double hx = 0.0, hy = 0.0;  // half extents along the model's own x and z
  double yaw = 0.0;            // radians
  bool round = false;          // a circle of radius hx
  bool contains(glm::dvec2 p, double margin) const;
};

// Heights below this mark a floor cell that is not terrace (outside it).
constexpr float OFF_TERRACE = -999.0f;

class Ground {
 public:
  // Loads data/overview/terrace_floor.*, terrace_hm.* and
  // assets/models/site/ov_terrain.glb from a content root. Missing files
  // leave their part empty; a malformed one is an error.
  bool load(const std::string& content_dir, std::string* error);
  // Fills whatever load left empty from the site plan.
  void complete_from_site_plan();

  bool has_floor() const { return floor_.valid(); }
  bool has_heightmap() const { return hm_.valid(); }
  bool has_terrain_mesh() const { return !terrain_.empty(); }
  // Built geometry in a figure's way, from the site's part models (empty
  // when the content root has none).
  const ObstacleRaster& obstacles() const { return obstacles_; }
  // Kit models placed over the land (data/overview/instances.json), and a
  // look-up of those near a point.
  const std::vector<Footprint2>& footprints() const { return footprints_; }
  bool in_footprint(glm::dvec2 p, double margin) const;
  // Where each part came from: "generated" or "site plan", for the report.
  std::string describe() const;

  // Floor height of the terrace at (x, y), smoothed across steps, or nullopt
  // off the terrace.
  std::optional<double> floor(double x, double y) const;
  // Raw floor cell value (no smoothing), or nullopt off the terrace.
  std::optional<double> floor_cell(double x, double y) const;
  // Ground of the plain and the mountain (the terrain), ignoring the terrace.
  double terrain(double x, double y) const;
  // The surface a figure stands on.
  double height(double x, double y) const;
  // Highest built surface at (x, y) on the terrace (roof, wall top), or the
  // floor; nullopt where the height map has no cell.
  std::optional<double> built(double x, double y) const;

  const HeightGrid& floor_grid() const { return floor_; }
  const HeightGrid& height_map() const { return hm_; }
  HeightGrid& floor_grid() { return floor_; }
  HeightGrid& height_map() { return hm_; }
  TerrainMesh& terrain_mesh() { return terrain_; }

 private:
  HeightGrid floor_, hm_;
  TerrainMesh terrain_;
  ObstacleRaster obstacles_;
  std::vector<Footprint2> footprints_;
  std::unordered_map<std::int64_t, std::vector<std::uint32_t>> footprint_cells_;
  void index_footprints();
  bool floor_planned_ = false, hm_planned_ = false, terrain_planned_ = false;
};

// The part models of the site (every model in assets/models/site/ but the
// terrain), read into the obstacle raster over the given ground.
bool load_site_obstacles(const Ground& ground, ObstacleRaster& raster, std::string* error);

// Reads a grid pair (<stem>.json with nx, ny, res and optionally box; <stem>.bin
// of little-endian floats). `x0`/`y0` come from `box` when present.
bool read_height_grid(const std::string& json_path, const std::string& bin_path, HeightGrid& out,
                      std::string* error);

}  // namespace crowd
