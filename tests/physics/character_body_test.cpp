// The kinematic character: falling and landing, sliding along walls and up
// slopes, keeping to the floor, test moves, and the step-up sequence that a
// first-person player builds from them.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene3d/mesh_instance_3d.h"
#include "tests/physics/physics_test_util.h"

namespace {

using physics_test::World;
constexpr double STEP = 1.0 / 60.0;

// Runs fixed steps of a simple walker: gravity in the air, none on the floor.
void walk(eng::CharacterBody3D* c, const glm::vec3& horizontal, int steps) {
  for (int i = 0; i < steps; ++i) {
    float vy = c->is_on_floor() ? 0.0f : c->velocity.y - 9.8f * float(STEP);
    c->velocity = {horizontal.x, vy, horizontal.z};
    c->move_and_slide(STEP);
  }
}

class CharacterShapes : public ::testing::TestWithParam<bool> {};

TEST_P(CharacterShapes, FallsLandsAndStaysOnTheFloor) {
  World w;
  w.ground(0.0f);
  auto* c = w.character({0, 2, 0}, GetParam());
  EXPECT_FALSE(c->is_on_floor());
  walk(c, {0, 0, 0}, 60);
  EXPECT_TRUE(c->is_on_floor());
  EXPECT_NEAR(c->position().y, 0.0f, 0.01f);
  EXPECT_GE(c->position().y, 0.0f) << "never sinks into the floor";
  EXPECT_NEAR(c->floor_normal().y, 1.0f, 1e-3f);
  EXPECT_FLOAT_EQ(c->velocity.y, 0.0f) << "landing removes the downward speed";
  // Standing still keeps it on the floor, frame after frame.
  for (int i = 0; i < 10; ++i) {
    walk(c, {0, 0, 0}, 1);
    ASSERT_TRUE(c->is_on_floor()) << i;
  }
  // Walking on flat ground keeps height and floor contact.
  walk(c, {1.6f, 0, 0}, 60);
  EXPECT_TRUE(c->is_on_floor());
  EXPECT_NEAR(c->position().x, 1.6f, 0.02f);
  EXPECT_NEAR(c->position().y, 0.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(CylinderAndCapsule, CharacterShapes, ::testing::Values(false, true));

TEST(CharacterBody, StopsAtWallsAndSlidesAlongThem) {
  World w;
  w.ground(0.0f);
  w.box({2.5f, 1.5f, 0}, {1, 3, 20});  // wall face at x = 2
  auto* c = w.character({0, 0.0f, 0});
  walk(c, {0, 0, 0}, 5);
  walk(c, {3, 0, 0}, 60);
  EXPECT_NEAR(c->position().x, 2.0f - 0.3f, 0.01f);
  EXPECT_LE(c->position().x, 2.0f - 0.3f + 1e-4f);
  EXPECT_TRUE(c->is_on_wall());
  EXPECT_TRUE(c->is_on_floor());
  // Pushing diagonally into the wall slides along it at the tangential speed.
  float z0 = c->position().z;
  walk(c, {2, 0, 2}, 30);
  EXPECT_NEAR(c->position().z - z0, 1.0f, 0.02f);
  EXPECT_NEAR(c->position().x, 1.7f, 0.01f);
}

TEST(CharacterBody, WalksUpGentleSlopesAndNotUpSteepOnes) {
  struct Case {
    float degrees;
    bool climbs;
  };
  for (Case k : {Case{30.0f, true}, Case{60.0f, false}}) {
    SCOPED_TRACE(k.degrees);
    World w;
    w.ground(0.0f);
    // A ramp (triangle mesh) rising toward +x from x = 1.
    float a = glm::radians(k.degrees);
    float run = 6.0f, rise = run * std::tan(a);
    auto mesh = std::make_shared<eng::Mesh>();
    eng::SurfaceArrays arr;
    arr.positions = {{1, 0, -5}, {1, 0, 5}, {1 + run, rise, 5}, {1 + run, rise, -5}};
    arr.indices = {0, 1, 2, 0, 2, 3};
    mesh->add_surface(arr);
    auto* ramp = w.root->add_new<eng::MeshInstance3D>("ramp");
    ramp->set_mesh(mesh);
    ASSERT_TRUE(eng::StaticBody3D::create_trimesh_child(*ramp));
    auto* c = w.character({-1, 0, 0});
    walk(c, {0, 0, 0}, 5);
    walk(c, {2, 0, 0}, 90);
    if (k.climbs) {
      EXPECT_GT(c->position().y, 0.5f);
      EXPECT_TRUE(c->is_on_floor());
      EXPECT_NEAR(c->floor_normal().y, std::cos(a), 0.02f);
    } else {
      EXPECT_LT(c->position().y, 0.05f);
      EXPECT_LT(c->position().x, 1.0f);
    }
  }
}

TEST(CharacterBody, FloorSnapFollowsSmallDropsOnly) {
  World w;
  w.ground(0.0f);
  w.box({-5, 0.03f, 0}, {10, 0.06f, 10});  // a 6 cm plate ending at x = 0
  w.box({10, -0.5f, 0}, {0.5f, 1, 0.5f});    // keeps the test honest far away
  auto* c = w.character({-2, 0.06f, 0});
  walk(c, {0, 0, 0}, 5);
  ASSERT_TRUE(c->is_on_floor());
  // Walking off the plate: the 6 cm drop is followed without leaving the floor.
  bool always_on_floor = true;
  for (int i = 0; i < 120; ++i) {
    walk(c, {2, 0, 0}, 1);
    always_on_floor = always_on_floor && c->is_on_floor();
  }
  EXPECT_TRUE(always_on_floor);
  EXPECT_NEAR(c->position().y, 0.0f, 0.01f);

  // A 0.5 m ledge is a fall.
  World w2;
  w2.ground(-0.5f);
  w2.box({-5, -0.25f, 0}, {10, 0.5f, 10});  // top at 0, edge at x = 0
  auto* c2 = w2.character({-1, 0, 0});
  walk(c2, {0, 0, 0}, 5);
  ASSERT_TRUE(c2->is_on_floor());
  bool left_floor = false;
  for (int i = 0; i < 60; ++i) {
    walk(c2, {3, 0, 0}, 1);
    left_floor = left_floor || !c2->is_on_floor();
  }
  EXPECT_TRUE(left_floor);
  EXPECT_NEAR(c2->position().y, -0.5f, 0.01f);
}

TEST(CharacterBody, TestMoveReportsNormalAndTravelWithoutMoving) {
  World w;
  w.ground(0.0f);
  auto* wall = w.box({3.5f, 1.5f, 0}, {1, 3, 20});  // face at x = 3
  auto* c = w.character({0, 0.001f, 0});
  eng::Transform3D t = c->global_transform();
  eng::KinematicCollision hit = c->test_move(t, {5, 0, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 0.0f, 1e-3f);
  EXPECT_NEAR(hit.travel.x, 3.0f - 0.3f, 0.005f);
  EXPECT_NEAR(hit.remainder.x, 5.0f - hit.travel.x, 1e-4f);
  EXPECT_EQ(hit.collider, wall);
  EXPECT_NEAR(hit.position.x, 3.0f, 0.01f);
  EXPECT_EQ(c->position(), glm::vec3(0, 0.001f, 0)) << "a test move leaves the body alone";
  // Along the floor it stands on, nothing is in the way.
  eng::KinematicCollision free = c->test_move(t, {0, 0, 2});
  EXPECT_FALSE(free);
  EXPECT_EQ(free.travel, glm::vec3(0, 0, 2));
  // Down onto the floor: an upward normal and the gap as travel.
  eng::Transform3D raised = t;
  raised.origin.y = 0.4f;
  eng::KinematicCollision down = c->test_move(raised, {0, -1, 0});
  ASSERT_TRUE(down);
  EXPECT_NEAR(down.normal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(down.travel.y, -0.4f, 0.005f);
  // Excluded bodies are passed through.
  c->exclude = {wall};
  EXPECT_FALSE(c->test_move(t, {5, 0, 0}));
}

TEST(CharacterBody, DisabledShapeMovesFreely) {
  World w;
  w.ground(0.0f);
  auto* c = w.character({0, 1, 0});
  static_cast<eng::CollisionShape3D*>(c->find_child("Collision"))->set_disabled(true);
  c->velocity = {0, -120, 0};
  c->move_and_slide(STEP);
  EXPECT_NEAR(c->position().y, -1.0f, 1e-4f) << "no shape: through the floor";
  EXPECT_NE(w.physics().intersect_ray({0, 10, 0}, {0, -10, 0}).body, c) << "and invisible to rays";
}

TEST(CharacterBody, PlayerIsHitByRaysUnlessExcluded) {
  World w;
  auto* c = w.character({0, 0, 0});
  eng::RayHit h = w.physics().intersect_ray({0, 10, 0}, {0, -10, 0});
  ASSERT_TRUE(h);
  EXPECT_EQ(h.body, c);
  EXPECT_NEAR(h.position.y, 1.8f, 1e-3f);
  EXPECT_FALSE(w.physics().intersect_ray({0, 10, 0}, {0, -10, 0}, {c}));
}

TEST(CharacterBody, GetsOutOfPenetration) {
  World w;
  w.ground(0.0f);
  auto* c = w.character({0, -0.05f, 0});  // 5 cm into the ground
  c->velocity = {0, 0, 0};
  c->move_and_slide(STEP);
  EXPECT_NEAR(c->position().y, 0.0f, 0.005f);
}

// The first-person player's step up, built only from test moves: a 0.3 m
// step is climbed in one update, a 0.5 m ledge is not, and a rise under
// 0.02 m is left to the slide motion.
float step_up(eng::CharacterBody3D* c, const glm::vec3& motion, float max_step = 0.45f) {
  eng::Transform3D t = c->global_transform();
  eng::KinematicCollision first = c->test_move(t, motion);
  if (!first || first.normal.y > 0.7f) return 0.0f;
  glm::vec3 up(0, max_step, 0);
  if (c->test_move(t, up)) return 0.0f;
  glm::vec3 fwd = glm::normalize(motion) * std::max(glm::length(motion), 0.12f);
  eng::Transform3D raised = t;
  raised.origin += up;
  if (c->test_move(raised, fwd)) return 0.0f;
  eng::Transform3D ahead = raised;
  ahead.origin += fwd;
  eng::KinematicCollision down = c->test_move(ahead, -up);
  if (!down || down.normal.y < 0.7f) return 0.0f;
  float rise = max_step - glm::length(down.travel);
  if (rise < 0.02f) return 0.0f;
  c->set_position(c->position() + glm::vec3(0, rise, 0) + fwd);
  return rise;
}

TEST(CharacterBody, SupportsTheStepUpSequence) {
  struct Case {
    float height;
    bool climbs;
  };
  for (Case k : {Case{0.3f, true}, Case{0.45f, true}, Case{0.5f, false}, Case{0.01f, false}}) {
    SCOPED_TRACE(k.height);
    World w;
    w.ground(0.0f);
    w.box({1.0f + 2.0f, k.height * 0.5f, 0}, {4, k.height, 4});  // riser at x = 1
    auto* c = w.character({0.69f, 0, 0});
    walk(c, {0, 0, 0}, 5);
    ASSERT_TRUE(c->is_on_floor());
    float x0 = c->position().x;
    float rise = step_up(c, {1.6f / 60.0f, 0, 0});
    if (k.climbs) {
      EXPECT_NEAR(rise, k.height, 0.005f);
      EXPECT_GE(c->position().x - x0, 0.12f - 1e-4f);
      walk(c, {0, 0, 0}, 3);
      EXPECT_TRUE(c->is_on_floor());
      EXPECT_NEAR(c->position().y, k.height, 0.005f);
    } else {
      EXPECT_EQ(rise, 0.0f);
    }
  }
}

TEST(CharacterBody, SceneTreeFixedStepsDriveIt) {
  // A character that walks in its fixed-rate update, as the player does.
  struct Walker : eng::CharacterBody3D {
    void physics_process(double delta) override {
      float vy = is_on_floor() ? 0.0f : velocity.y - 9.8f * float(delta);
      velocity = {1.0f, vy, 0.0f};
      move_and_slide(delta);
    }
  };
  World w;
  w.ground(0.0f);
  auto* c = w.root->add_new<Walker>();
  c->set_position({0, 0.5f, 0});
  auto* shape = c->add_new<eng::CollisionShape3D>("Collision", std::make_shared<eng::CylinderShape3D>(0.3f, 1.8f));
  shape->set_position({0, 0.9f, 0});
  for (int i = 0; i < 120; ++i) w.tree.process_frame(1.0 / 60.0);
  EXPECT_TRUE(c->is_on_floor());
  EXPECT_NEAR(c->position().y, 0.0f, 0.01f);
  EXPECT_GT(c->position().x, 1.0f);
}

}  // namespace
