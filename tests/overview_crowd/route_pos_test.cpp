// Where a route's figure stands at the simulation time, and the colour
// helpers of the crowd data.
#include <gtest/gtest.h>

#include <cmath>

#include "scripts/overview/overview.h"
#include "scripts/overview/overview_agents.h"
#include "tests/overview_crowd/crowd_fixture.h"

namespace {

using crowdtest::Key;
using crowdtest::Route;

// Checks the crowd data's arithmetic without rendering: route positions, colour packing, the table
// of agent kinds, and the grouping of agents by kind and cell. The route tests pack key frames
// into bytes, copy them into floats and hand them to the overview's crowd object. From then on
// route_pos depends on shared state, the overview's sim_time, so that is set before each query.
// The remaining tests call static helpers and need no overview.
void load_routes(ov::Overview& o, const std::vector<Route>& routes, int k) {
  std::string bytes = crowdtest::route_bytes(routes, k);
  std::vector<float> data(bytes.size() / 4);
  std::memcpy(data.data(), bytes.data(), bytes.size());
  o.crowds().set_routes(std::move(data), k);
}

// Route time is (sim_time + phase) wrapped into the period, and the position is interpolated
// between the key frames around it. For the pause route at 10 s, that is halfway from the key at 8
// s to the one at 12 s, so (5, 0, 0) and (0, 0, -4) give (2.5, 0, -2).
TEST(RoutePos, FollowsTheKeyFramesInALoop) {
  const Route ten = {{{0, 0, 0}, 0}, {{10, 0, 0}, 10}};
  // The period is 13, the last key's time, not the 10 s of walking. At 5 s the figure is (5 - 3) /
  // 10 of the way, at x = 2.
  const Route late = {{{0, 0, 0}, 3}, {{10, 0, 0}, 13}};
  // Both keys are at time 0, so the period is 0, and a plain fmod by it would give NaN.
  const Route still = {{{4, 1, 2}, 0}, {{4, 1, 2}, 0}};
  // Walks 5 m, waits 3 s, walks back.
  const Route pause = {{{0, 0, 0}, 0}, {{5, 0, 0}, 5}, {{5, 0, 0}, 8}, {{0, 0, -4}, 12}};
  struct Case {
    const char* what;
    int row;
    double sim_time, phase;
    glm::vec3 pos;
    double tau;
  } cases[] = {
      {"a 10 s route at 12.5 s", 0, 12.5, 0.0, {2.5, 0, 0}, 2.5},
      {"a negative phase never gives a negative route time", 0, 0.0, -5.0, {5, 0, 0}, 5.0},
      {"the phase is added to the time", 0, 1.0, 2.5, {3.5, 0, 0}, 3.5},
      {"before a late first key frame the figure waits at it", 1, 1.0, 0.0, {0, 0, 0}, 1.0},
      {"after it the figure moves", 1, 5.0, 0.0, {2, 0, 0}, 5.0},
      {"a period of 0 takes the time modulo 0.01", 2, 1.234, 0.0, {4, 1, 2}, std::fmod(1.234, 0.01)},
      {"a pause between two key frames at one place", 3, 6.5, 0.0, {5, 0, 0}, 6.5},
      {"after the pause", 3, 10.0, 0.0, {2.5, 0, -2}, 10.0},
      {"the last key frame's time is the period", 3, 24.0 + 2.5, 0.0, {2.5, 0, 0}, 2.5},
  };
  ov::Overview o;
  // The order here fixes the row numbers used in the cases.
  load_routes(o, {ten, late, still, pause}, 4);
  for (const auto& c : cases) {
    o.sim_time = c.sim_time;
    auto r = o.crowds().route_pos(c.row, c.phase);
    EXPECT_NEAR(r.tau, c.tau, 1e-6) << c.what;
    EXPECT_NEAR(glm::length(r.pos - c.pos), 0.0f, 1e-4f) << c.what << ": at " << r.pos.x << ", " << r.pos.y << ", "
                                                         << r.pos.z;
  }
}

TEST(RoutePos, NoRouteDataAnswersTheOrigin) {
  ov::Overview o;
  EXPECT_EQ(o.crowds().route_k(), 64);  // before any crowd file
  o.sim_time = 3.0;
  for (int row : {0, 5, -1}) {
    auto r = o.crowds().route_pos(row, 1.0);
    EXPECT_EQ(r.pos, glm::vec3(0.0f)) << row;
    EXPECT_EQ(r.tau, 0.0) << row;
  }
  // This route stands away from the origin, so a real answer differs from the fallback.
  load_routes(o, {{{{1, 2, 3}, 0}, {{1, 2, 3}, 4}}}, 2);
  EXPECT_EQ(o.crowds().route_pos(1, 0.0).pos, glm::vec3(0.0f));  // a row the image does not hold
  EXPECT_EQ(o.crowds().route_pos(0, 0.0).pos, glm::vec3(1, 2, 3));
}

TEST(CrowdColours, HexDigitsAndPackedReals) {
  struct Case {
    const char* hex;
    double packed;
    glm::vec4 colour;
  } cases[] = {
      {"d9a83a", 14264378.0, {217 / 255.0f, 168 / 255.0f, 58 / 255.0f, 1}},
      {"f4f1ea", 16052714.0, {244 / 255.0f, 241 / 255.0f, 234 / 255.0f, 1}},
      {"000000", 0.0, {0, 0, 0, 1}},
      {"ffffff", 16777215.0, {1, 1, 1, 1}},
      {"0A0b0C", 658188.0, {10 / 255.0f, 11 / 255.0f, 12 / 255.0f, 1}},
  };
  for (const auto& c : cases) {
    // Packing is r * 65536 + g * 256 + b: d9a83a gives 217 * 65536 + 168 * 256 + 58 = 14264378.
    // The largest value, 16777215, still fits a float's 24-bit significand.
    EXPECT_EQ(ov::Crowds::packcol(c.hex), c.packed) << c.hex;
    // The shader gets the packed value as a 32-bit real: it must stay exact.
    EXPECT_EQ(double(float(ov::Crowds::packcol(c.hex))), c.packed) << c.hex;
    glm::vec4 got = ov::Crowds::hexcol(c.hex);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(got[i], c.colour[i]) << c.hex << " component " << i;
  }
}

TEST(CrowdKinds, EveryKindHasItsBuilderAndGait) {
  // Adding or removing a kind means changing this count.
  EXPECT_EQ(ov::Crowds::AGENT_KINDS.size(), 23u);
  const auto* bird = ov::Crowds::agent_kind("bird");
  ASSERT_TRUE(bird);
  EXPECT_STREQ(bird->builder, "animal");
  EXPECT_EQ(bird->far_range, 1500.0f);
  const auto* chariot = ov::Crowds::agent_kind("chariot");
  ASSERT_TRUE(chariot);
  EXPECT_STREQ(chariot->builder, "vehicle");
  EXPECT_EQ(chariot->stride, 3.2f);
  EXPECT_EQ(chariot->far_range, 2400.0f);
  EXPECT_EQ(ov::Crowds::agent_kind("porter")->bob, 0.04f);
  EXPECT_EQ(ov::Crowds::agent_kind("unicorn"), nullptr);
}

TEST(CrowdBuckets, KeepTheOrderOfFirstInsertion) {
  ov::Crowds::AgentBuckets d;
  // The buckets are compared by row address, so this array must not grow once its elements have
  // been handed out.
  nlohmann::ordered_json rows = {1, 2, 3, 4, 5};
  ov::Crowds::bucket(d, "sheep", {0, 0, 0}, &rows[0]);
  ov::Crowds::bucket(d, "horse", {1, 0, 0}, &rows[1]);
  ov::Crowds::bucket(d, "sheep", {-1, 2, 0}, &rows[2]);
  ov::Crowds::bucket(d, "sheep", {0, 0, 0}, &rows[3]);
  ov::Crowds::bucket(d, "apple", {0, 0, 1}, &rows[4]);
  std::vector<std::string> kinds;
  for (const auto& [k, cells] : d) kinds.push_back(k);
  // Sorting by name would put apple first.
  EXPECT_EQ(kinds, (std::vector<std::string>{"sheep", "horse", "apple"}));
  const auto* sheep = d.find("sheep");
  ASSERT_TRUE(sheep);
  ASSERT_EQ(sheep->size(), 2u);
  auto it = sheep->begin();
  // A sorted container would put cell (-1, 2, 0) before this one.
  EXPECT_EQ(it->first, (ov::Crowds::AgentCell{0, 0, 0}));
  EXPECT_EQ(it->second, (std::vector<ov::Crowds::AgentRow>{&rows[0], &rows[3]}));
  ++it;
  EXPECT_EQ(it->first, (ov::Crowds::AgentCell{-1, 2, 0}));
}

}  // namespace
