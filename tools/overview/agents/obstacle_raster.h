#pragma once
// Where the site's built geometry stands in a figure's way: every cell of a
// fine raster through which a wall, column, pier, bench, parapet, bridge or
// platform passes at the height of a figure's body above the ground there,
// and (off the terrace) every cell where water or a ditch lies below it.
// Made from the triangles of the site's part models; roofs, lintels and
// ceilings overhead do not count, so halls and doorways stay open.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace crowd {

class ObstacleRaster {
 public:
  static constexpr double CELL = 0.25;
  // The band of a figure's body above the ground, and the depth below it
  // that counts as a ditch.
  static constexpr double BODY_LO = 0.35, BODY_HI = 1.9, DITCH = 0.35;

  // `ground` gives the surface a figure stands on at a plan point, and
  // whether that point is on the terrace (where nothing below the floor
  // counts: fill and courts run on under raised floors).
  using GroundFn = std::function<double(double x, double y, bool* terrace)>;

  // Adds a triangle in the site frame.
  void add_triangle(const glm::dvec3& a, const glm::dvec3& b, const glm::dvec3& c, const GroundFn& ground);
  bool blocked(double x, double y) const;
  bool empty() const { return tiles_.empty(); }
  std::size_t blocked_cells() const;

 private:
  static constexpr int TILE = 64;
  using Tile = std::vector<std::uint8_t>;
  void mark(double x, double y);
  void test_point(const glm::dvec3& p, const GroundFn& ground);
  void test_span(const glm::dvec3& p, const glm::dvec3& q, const GroundFn& ground);
  std::unordered_map<std::int64_t, Tile> tiles_;
};

}  // namespace crowd
