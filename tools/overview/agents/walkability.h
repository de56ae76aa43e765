#pragma once
// Where figures may walk: on the ground, never through a wall, a column, a
// prop or a drop. Built from the ground (floor steps and the height map of
// what is built) and from the places the festival names: roofed halls and
// door openings (built over, yet walkable beneath), column footprints and
// walls of the plain.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "tools/overview/agents/ground.h"
#include "tools/overview/agents/route.h"

namespace crowd {

struct Box2 {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool contains(glm::dvec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

struct Circle {
  glm::dvec2 c{0.0};
  double r = 0.0;
};

// A wall of the plain: a thick line.
struct WallLine {
  glm::dvec2 a{0.0}, b{0.0};
  double half = 0.5;
};

class Walkability {
 public:
  explicit Walkability(const Ground& ground) : ground_(ground) {}

  void add_passage(Box2 b) { passages_.push_back(b); }
  // A box where the site is known to be open although the built geometry
  // there stands in the way (the raster is not consulted inside).
  void add_clear(Box2 b) { clear_.push_back(b); }
  void add_solid(Circle c) { solids_.push_back(c), indexed_ = false; }
  void add_wall(WallLine w) { walls_.push_back(w), indexed_ = false; }
  void add_solid_box(Box2 b) { boxes_.push_back(b), indexed_ = false; }

  const Ground& ground() const { return ground_; }

  // Why a figure of the given half-width may not stand at p ("" when it
  // may). Built-over cells count as walls outside the passages.
  std::string blocked(glm::dvec2 p, double half_width = 0.3) const;
  // The same question, without the reason (cheaper).
  bool free_at(glm::dvec2 p, double half_width = 0.3) const { return blocked_impl(p, half_width, nullptr); }
  // Why a straight walk from a to b is not possible ("" when it is):
  // sampled every 0.25 m for blocked places and for steps higher than a
  // stair's riser allows.
  std::string check_walk(glm::dvec2 a, glm::dvec2 b, double half_width = 0.3) const;
  // Why the keys of a route do not keep to the ground ("" when they do):
  // key frames within `tolerance` of the ground, the straight lines between
  // them within `span_tolerance`, and every walk possible.
  std::string check_route(const Keys& keys, double half_width = 0.3, double tolerance = 0.12,
                          double span_tolerance = 0.35) const;

  // Largest rise between neighbouring samples 0.25 m apart that still is a
  // step and not a wall.
  static constexpr double MAX_STEP = 0.45;
  // Built height above the floor from which a cell is a wall (or a roof).
  static constexpr double WALL_HEIGHT = 1.2;

 private:
  bool in_passage(glm::dvec2 p) const;
  // True when free; otherwise false, with the reason in `why` if given.
  bool blocked_impl(glm::dvec2 p, double hw, std::string* why) const;
  // Solids, walls and blocks by cell of 8 m, made on first use after a change.
  void index() const;
  const Ground& ground_;
  mutable bool indexed_ = false;
  mutable std::unordered_map<std::int64_t, std::vector<std::uint32_t>> cells_;  // kind in the top two bits
  std::vector<Box2> passages_, boxes_, clear_;
  std::vector<Circle> solids_;
  std::vector<WallLine> walls_;
};

}  // namespace crowd
