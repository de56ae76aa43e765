// What stands in a figure's way: built geometry at body height (not roofs
// overhead), ditches off the terrace, drops, columns and props, and the
// halls and doorways that are built over yet open.
#include <gtest/gtest.h>

#include "tools/overview/agents/obstacle_raster.h"
#include "tools/overview/agents/overlap.h"
#include "tools/overview/agents/walkability.h"

namespace {

crowd::ObstacleRaster::GroundFn flat(double z, bool terrace) {
  return [z, terrace](double, double, bool* t) {
    *t = terrace;
    return z;
  };
}

void quad(crowd::ObstacleRaster& r, glm::dvec3 a, glm::dvec3 b, glm::dvec3 c, glm::dvec3 d,
          const crowd::ObstacleRaster::GroundFn& g) {
  r.add_triangle(a, b, c, g);
  r.add_triangle(a, c, d, g);
}

TEST(ObstacleRaster, WallsAtBodyHeightBlockAndRoofsDoNot) {
  struct Case {
    const char* what;
    glm::dvec3 a, b, c, d;
    bool terrace;
    glm::dvec2 probe;
    bool blocked;
  };
  const Case cases[] = {
      {"a wall from the ground up", {0, 5, 0}, {10, 5, 0}, {10, 5, 3}, {0, 5, 3}, false, {5, 5.05}, true},
      {"beside the wall", {0, 5, 0}, {10, 5, 0}, {10, 5, 3}, {0, 5, 3}, false, {5, 5.6}, false},
      {"a roof overhead", {0, 0, 6}, {10, 0, 6}, {10, 10, 6}, {0, 10, 6}, false, {5, 5}, false},
      {"a lintel over a door", {0, 5, 2.4}, {10, 5, 2.4}, {10, 5, 4}, {0, 5, 4}, false, {5, 5.05}, false},
      {"a bench top", {0, 0, 0.5}, {10, 0, 0.5}, {10, 1, 0.5}, {0, 1, 0.5}, false, {5, 0.5}, true},
      {"a low kerb", {0, 5, 0}, {10, 5, 0}, {10, 5, 0.2}, {0, 5, 0.2}, false, {5, 5.05}, false},
      {"a channel in the plain", {0, 0, -0.6}, {10, 0, -0.6}, {10, 1, -0.6}, {0, 1, -0.6}, false, {5, 0.5}, true},
      {"a court under a raised floor", {0, 0, -0.6}, {10, 0, -0.6}, {10, 1, -0.6}, {0, 1, -0.6}, true, {5, 0.5}, false},
  };
  for (const auto& c : cases) {
    crowd::ObstacleRaster r;
    quad(r, c.a, c.b, c.c, c.d, flat(0.0, c.terrace));
    EXPECT_EQ(r.blocked(c.probe.x, c.probe.y), c.blocked) << c.what;
  }
}

TEST(Walkability, DropsColumnsAndHallsOnTheFloorGrid) {
  // A terrace of 20 x 20 one-metre cells at 10 m, with a hall (built over
  // at 20 m) at x 5..10 whose box is a passage, and a wall (20 m) at x 15.
  crowd::Ground g;
  auto& f = g.floor_grid();
  f.nx = 20, f.ny = 20, f.res = 1.0;
  f.v.assign(400, 10.0f);
  auto& h = g.height_map();
  h.nx = 40, h.ny = 40, h.res = 0.5;
  h.v.assign(1600, 10.0f);
  for (int j = 0; j < 40; ++j)
    for (int i = 0; i < 40; ++i)
      if ((i >= 10 && i < 20) || (i >= 30 && i < 32)) h.at(i, j) = 20.0f;
  crowd::Walkability w(g);
  w.add_passage({5, 0, 10, 20});
  w.add_solid({{3, 15}, 1.0});
  EXPECT_EQ(w.blocked({2, 2}), "");
  EXPECT_EQ(w.blocked({7.5, 5}), "");   // under the hall's roof
  EXPECT_NE(w.blocked({15.5, 5}), "");  // in the wall
  EXPECT_NE(w.blocked({3.5, 15}), "");  // at the column
  EXPECT_EQ(w.check_walk({1, 1}, {9, 9}), "");
  EXPECT_NE(w.check_walk({12, 2}, {18, 2}), "");  // through the wall
  EXPECT_NE(w.check_walk({1, 10}, {5, 18}), "");  // past the column's edge
  // Off the grid's edge the ground drops to the plain.
  EXPECT_NE(w.check_walk({18, 1}, {22, 1}), "");
}

TEST(Overlap, RectanglesAlongTheHeading) {
  crowd::Footprint person{0.35, 0.35, 0.33};
  auto body = [&](double x, double y, double yaw) {
    crowd::Body b;
    b.p = {x, y, 0};
    b.yaw = yaw;
    b.fp = person;
    return b;
  };
  struct Case {
    crowd::Body a, b;
    bool overlap;
  };
  const Case cases[] = {
      {body(0, 0, 0), body(0.8, 0, 0), false},   // side by side
      {body(0, 0, 0), body(0.5, 0, 0), true},
      {body(0, 0, 0), body(0, 0.9, 0), false},   // one behind the other
      {body(0, 0, 0), body(0, 0.6, 0), true},
      {body(0, 0, 0), body(0, 0.6, M_PI / 2), true},
      {body(0, 0, M_PI / 2), body(0, 0.75, M_PI / 2), false},  // turned: now side by side
  };
  for (const auto& c : cases) EXPECT_EQ(crowd::bodies_overlap(c.a, c.b, 0.0), c.overlap);
  crowd::Body up = body(0, 0, 0);
  up.p.z = 2.0;  // on the flight above
  EXPECT_FALSE(crowd::bodies_overlap(body(0, 0, 0), up, 0.0));
  std::vector<crowd::Body> crowd_of{body(0, 0, 0), body(20, 0, 0), body(0.4, 0, 0), body(20.3, 0.1, 0)};
  auto pairs = crowd::overlapping_pairs(crowd_of, 0.0);
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0], std::make_pair(0, 2));
  EXPECT_EQ(pairs[1], std::make_pair(1, 3));
}

}  // namespace
