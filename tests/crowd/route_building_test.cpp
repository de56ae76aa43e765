// The pieces routes are made of: schedules with stops, lanes, followers
// who keep their places, key frames fitted to a fixed count, ground
// following, and where the overview will place a figure on them.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/overview/agents/path.h"
#include "tools/overview/agents/route.h"
#include "tools/overview/agents/schedule.h"

namespace {

using crowd::Key;
using crowd::Keys;

Keys two_keys(glm::dvec3 a, double ta, glm::dvec3 b, double tb) {
  Key ka, kb;
  ka.p = a, ka.t = ta, kb.p = b, kb.t = tb;
  return {ka, kb};
}

TEST(RoutePosition, LinearBetweenKeyFramesAndWaitingAtTheFirst) {
  struct Case {
    Keys keys;
    double tau;
    glm::dvec3 want;
  };
  const Case cases[] = {
      {two_keys({0, 0, 0}, 0, {10, 0, 0}, 10), 2.5, {2.5, 0, 0}},
      {two_keys({0, 0, 0}, 0, {10, 0, 0}, 10), 10.0, {10, 0, 0}},
      {two_keys({0, 0, 0}, 3, {10, 0, 0}, 10), 1.0, {0, 0, 0}},  // waits at the first until its time
      {two_keys({0, 0, 0}, 3, {7, 0, 7}, 10), 6.5, {3.5, 0, 3.5}},
      {two_keys({5, 5, 5}, 0, {5, 5, 5}, 0), 0.0, {5, 5, 5}},    // period 0
  };
  for (const auto& c : cases) {
    glm::dvec3 p = crowd::position_at(c.keys, c.tau);
    EXPECT_NEAR(glm::length(p - c.want), 0.0, 1e-9) << "tau " << c.tau;
  }
}

TEST(Schedule, StopsHoldTheHeadAndLengthenTheLoop) {
  crowd::Schedule sc = crowd::Schedule::walk(10.0, {{0.0, 1.0}}, {{4.0, 3.0, crowd::BOW, false, 0.0}});
  EXPECT_DOUBLE_EQ(sc.period(), 13.0);
  struct Case {
    double t, s;
  };
  for (Case c : {Case{0.0, 0.0}, Case{2.0, 2.0}, Case{4.0, 4.0}, Case{5.5, 4.0}, Case{7.0, 4.0}, Case{10.0, 7.0},
                 Case{13.0, 10.0}})
    EXPECT_NEAR(sc.s_at(c.t), c.s, 1e-12) << "t " << c.t;
  EXPECT_NEAR(sc.t_at(4.0), 4.0, 1e-12);  // first arrival, not the end of the stop
  EXPECT_NEAR(sc.t_at(6.0), 9.0, 1e-12);
  EXPECT_EQ(sc.breaks()[sc.span_at(5.0)].action, crowd::BOW);
}

TEST(Schedule, SpeedMarksAndAWaitAtTheStart) {
  // 4 m at 1 m/s, then 4 m at 0.5 m/s, after 5 s of waiting.
  crowd::Schedule sc = crowd::Schedule::walk(8.0, {{0.0, 1.0}, {4.0, 0.5}}, {{0.0, 5.0, crowd::WALK, false, 0.0}});
  EXPECT_DOUBLE_EQ(sc.period(), 5.0 + 4.0 + 8.0);
  EXPECT_NEAR(sc.s_at(4.0), 0.0, 1e-12);
  EXPECT_NEAR(sc.s_at(9.0), 4.0, 1e-12);
  EXPECT_NEAR(sc.s_at(13.0), 6.0, 1e-12);
}

TEST(Path, LanesRunParallelAndMitreAtCorners) {
  // A square walked counter-clockwise: its left lane lies inside.
  crowd::Path sq({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
  EXPECT_DOUBLE_EQ(sq.length(), 40.0);
  auto in = sq.lane(1.0), out = sq.lane(-1.0);
  ASSERT_EQ(in.size(), 5u);
  const glm::dvec2 want_in[] = {{1, 1}, {9, 1}, {9, 9}, {1, 9}, {1, 1}};
  const glm::dvec2 want_out[] = {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}, {-1, -1}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(glm::length(in[i] - want_in[i]), 0.0, 1e-9) << i;
    EXPECT_NEAR(glm::length(out[i] - want_out[i]), 0.0, 1e-9) << i;
  }
  EXPECT_NEAR(glm::length(sq.at(45.0) - glm::dvec2(5, 0)), 0.0, 1e-9);  // wraps
  EXPECT_NEAR(glm::length(sq.at(5.0, in) - glm::dvec2(5, 1)), 0.0, 1e-9);
}

TEST(Path, OutAndBackKeepsTheTwoWaysApart) {
  crowd::Path p = crowd::Path::out_and_back({{0, 0}, {20, 0}}, 1.5);
  EXPECT_TRUE(p.closed());
  // Out on the right of the line (south when walking east), back on the other side.
  EXPECT_NEAR(p.at(5.0).y, -1.5, 1e-9);
  EXPECT_NEAR(p.at(p.length() - 5.0).y, 1.5, 1e-9);
  EXPECT_NEAR(p.length(), 2 * 20 + 2 * 3.0, 1e-9);  // two lengths and two turns across
}

TEST(Follow, AFollowerKeepsItsPlaceThroughAStopAndPassesEveryCorner) {
  crowd::Path path({{0, 0}, {10, 0}, {10, 10}}, false);
  crowd::Schedule sc = crowd::Schedule::walk(20.0, {{0.0, 1.0}}, {{12.0, 5.0, crowd::BOW, true, 0.0}});
  Keys lead = crowd::follow(path, path.vertices(), sc, 0.0);
  Keys back = crowd::follow(path, path.vertices(), sc, 3.0);
  // During the head's stop (route time 12 to 17) the follower stands 3 m
  // back along the path, on the first leg's corner side.
  for (double t : {12.5, 14.0, 16.9}) {
    EXPECT_NEAR(glm::length(crowd::position_at(lead, t) - glm::dvec3(10, 2, 0)), 0.0, 1e-9) << t;
    EXPECT_NEAR(glm::length(crowd::position_at(back, t) - glm::dvec3(9, 0, 0)), 0.0, 1e-9) << t;
  }
  // Each passes the corner at a key frame of its own, so no line cuts it.
  auto has_corner = [](const Keys& ks) {
    for (const auto& k : ks)
      if (glm::length(k.p - glm::dvec3(10, 0, 0)) < 1e-9) return true;
    return false;
  };
  EXPECT_TRUE(has_corner(lead));
  EXPECT_TRUE(has_corner(back));
  // The stop's frames carry its action and facing.
  int k = crowd::key_at(back, 13.0);
  EXPECT_EQ(back[k].action, crowd::BOW);
  EXPECT_TRUE(back[k].has_face);
}

TEST(Fit, DropsWhatMovesNoOneAndPadsToTheCount) {
  Keys keys;
  for (int i = 0; i <= 10; ++i) {  // a straight walk: every inner frame can go
    Key k;
    k.p = {double(i), 0, 0};
    k.t = i;
    keys.push_back(k);
  }
  keys[5].locked = true;
  Keys fitted = keys;
  std::string err;
  ASSERT_TRUE(crowd::fit(fitted, 3, 0.01, &err)) << err;
  ASSERT_EQ(fitted.size(), 3u);
  EXPECT_DOUBLE_EQ(fitted[0].t, 0.0);
  EXPECT_DOUBLE_EQ(fitted[1].t, 5.0);  // the locked frame stays
  EXPECT_DOUBLE_EQ(fitted[2].t, 10.0);
  for (double tau : {2.5, 7.5}) EXPECT_NEAR(crowd::position_at(fitted, tau).x, tau, 1e-9);

  Keys short_route = two_keys({0, 0, 0}, 0, {4, 0, 0}, 8);
  ASSERT_TRUE(crowd::fit(short_route, 4, 0.01, &err)) << err;
  ASSERT_EQ(short_route.size(), 4u);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(short_route[i].p, glm::dvec3(4, 0, 0));  // padding repeats the last
  EXPECT_NEAR(crowd::position_at(short_route, 6.0).x, 3.0, 1e-9);

  Keys pinned = keys;
  for (auto& k : pinned) k.locked = true;
  EXPECT_FALSE(crowd::fit(pinned, 4, 1.0, &err));  // more fixed frames than room

  Keys bent = keys;
  for (auto& k : bent) k.p.y = (int(k.t) % 2) * 3.0;  // a zigzag cannot be cut
  EXPECT_FALSE(crowd::fit(bent, 4, 0.25, &err));
  EXPECT_FALSE(err.empty());
}

TEST(Finish, HeadingsDistancesAndSpeeds) {
  // East 4 m in 4 s, a 2 s halt, then north 3 m in 1 s.
  Keys ks = two_keys({0, 0, 0}, 0, {4, 0, 0}, 4);
  Key k = ks.back();
  k.t = 6;
  ks.push_back(k);
  k.p = {4, 3, 0};
  k.t = 7;
  ks.push_back(k);
  crowd::finish(ks);
  EXPECT_NEAR(ks[0].yaw, M_PI / 2, 1e-12);  // east
  EXPECT_NEAR(ks[1].yaw, M_PI / 2, 1e-12);  // standing keeps the way it came
  EXPECT_NEAR(std::fabs(ks[2].yaw), M_PI, 1e-12);  // north
  EXPECT_NEAR(ks[0].speed, 1.0, 1e-12);
  EXPECT_NEAR(ks[1].speed, 0.0, 1e-12);
  EXPECT_NEAR(ks[2].speed, 3.0, 1e-12);
  EXPECT_NEAR(ks[3].dist, 7.0, 1e-12);
  EXPECT_NEAR(crowd::yaw_of({0, -1}), 0.0, 1e-12);  // grid south: the figure's own +z
  EXPECT_NEAR(crowd::yaw_of({-1, 0}), -M_PI / 2, 1e-12);
}

TEST(Drape, KeyFramesFollowTheGroundWhereItBends) {
  // A floor of 40 x 4 one-metre cells: level to x = 20, then rising 0.25 m
  // per metre.
  crowd::Ground g;
  auto& f = g.floor_grid();
  f.nx = 40, f.ny = 4, f.res = 1.0, f.x0 = 0.0, f.y0 = 0.0;
  f.v.resize(160);
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 40; ++i) f.at(i, j) = float(i < 20 ? 0.0 : 0.25 * (i - 19.5));
  Keys ks = two_keys({2, 2, 0}, 0, {36, 2, 0}, 34);
  crowd::drape(ks, g, 0.0, 0.05);
  EXPECT_GT(ks.size(), 2u);
  for (double x = 2; x <= 36; x += 0.25) {
    glm::dvec3 p = crowd::position_at(ks, x - 2);
    EXPECT_NEAR(p.z, g.height(p.x, p.y), 0.08) << "x " << x;
  }
  for (std::size_t i = 1; i < ks.size(); ++i) EXPECT_GE(ks[i].t, ks[i - 1].t);
}

}  // namespace
