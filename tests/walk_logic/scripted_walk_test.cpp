// Scripted walks over the generated site: up the Grand Stairway from the
// start pose, from its top landing east into the Gate of All Nations, and
// from the court north of the Apadana up its north stairway,
// through the north portico into the hall. The player is steered by its
// touch stick toward waypoints; it must never fall through anything.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/io/content_root.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_file.h"
#include "engine/ui/ui_system.h"
#include "scripts/main.h"
#include "scripts/player.h"
#include "scripts/site_frame.h"

namespace {

using walk::Main;

class ScriptedWalk : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!eng::ContentRoot::exists("assets/models/site/stairway.glb")) return;
    tree_ = new eng::SceneTree;
    ui_ = new eng::UiSystem(*tree_);
    std::string err;
    auto root = eng::load_scene("scenes/walk.json", &err);
    ASSERT_TRUE(root) << err;
    main_ = dynamic_cast<Main*>(tree_->set_root(std::move(root)));
  }
  static void TearDownTestSuite() {
    if (tree_) tree_->set_root(nullptr);
    delete ui_;
    delete tree_;
    tree_ = nullptr;
    ui_ = nullptr;
    main_ = nullptr;
  }
  void SetUp() override {
    if (!main_) GTEST_SKIP() << "no generated site";
    player = main_->player;
  }

  // Site-frame position of the feet.
  glm::dvec3 feet() const { return site::scene_to_site(player->position()); }
  // Height of the nearest surface below the feet (site z), or -1e9.
  double floor_below() const {
    glm::vec3 from = player->position() + glm::vec3(0.0f, 0.5f, 0.0f);
    auto hit = eng::PhysicsWorld::of(tree_)->intersect_ray(from, from - glm::vec3(0, 100, 0), {player});
    return hit ? double(hit.position.y) : -1e9;
  }
  void step(double seconds) {
    for (int i = 0; i < int(std::lround(seconds * 60.0)); ++i) {
      tree_->process_frame(1.0 / 60.0);
      track();
    }
  }
  // Keeps the lowest clearance over the floor seen (negative: sunk into it).
  void track() {
    double f = floor_below();
    if (f > -1e8) lowest_clearance = std::min(lowest_clearance, double(player->position().y) - f);
    else lost_floor = true;
  }
  // Walks toward each site-frame (x, y) point in turn; false on timeout.
  bool walk_to(const std::vector<glm::dvec2>& points, double timeout_s) {
    int left = int(timeout_s * 60.0);
    for (const auto& target : points) {
      while (true) {
        glm::dvec3 f = feet();
        glm::dvec2 d = target - glm::dvec2(f.x, f.y);
        if (glm::length(d) < 0.5) break;
        if (left-- <= 0) {
          player->touch_move = {0.0f, 0.0f};
          return false;
        }
        // Yaw psi faces site (-sin psi, cos psi).
        player->set_yaw(std::atan2(-d.x, d.y));
        player->touch_move = {0.0f, 0.9f};
        tree_->process_frame(1.0 / 60.0);
        track();
      }
    }
    player->touch_move = {0.0f, 0.0f};
    return true;
  }
  void start_at(double x, double y, double z, double yaw_degrees) {
    player->touch_move = {0.0f, 0.0f};
    if (player->flying) player->toggle_fly();
    player->set_yaw(glm::radians(yaw_degrees));
    player->place(site::site_to_scene(x, y, z));
    step(0.5);
    lowest_clearance = 1e9;
    lost_floor = false;
  }

  static eng::SceneTree* tree_;
  static eng::UiSystem* ui_;
  static Main* main_;
  walk::Player* player = nullptr;
  double lowest_clearance = 1e9;
  bool lost_floor = false;
};

eng::SceneTree* ScriptedWalk::tree_ = nullptr;
eng::UiSystem* ScriptedWalk::ui_ = nullptr;
Main* ScriptedWalk::main_ = nullptr;

TEST_F(ScriptedWalk, DroppedOntoAnyFloorItStaysOnIt) {
  // Every 19 m over the terrace, from 1 m above the floor found below.
  int drops = 0;
  for (double x = -215; x < 40; x += 19.3)
    for (double y = -215; y < 260; y += 19.1) {
      glm::vec3 top = site::site_to_scene(x, y, 60.0);
      auto hit = eng::PhysicsWorld::of(tree_)->intersect_ray(top, top - glm::vec3(0, 100, 0), {player});
      if (!hit || hit.normal.y < 0.8f) continue;
      player->place(hit.position + glm::vec3(0, 1.0f, 0));
      for (int i = 0; i < 40; ++i) tree_->process_frame(1.0 / 60.0);
      ++drops;
      EXPECT_GE(player->position().y, hit.position.y - 0.01f) << "sank in at site " << x << ", " << y;
      EXPECT_TRUE(player->is_on_floor()) << "at site " << x << ", " << y;
    }
  EXPECT_GT(drops, 200);
}

TEST_F(ScriptedWalk, UpTheGrandStairway) {
  start_at(Main::START_X, Main::START_Y, Main::START_Z, Main::START_YAW_DEGREES);
  ASSERT_TRUE(player->is_on_floor());
  EXPECT_NEAR(feet().z, 0.3, 0.02) << "standing on the foot pavement";
  // Grid east from the start is the terrace's front wall between the
  // flights: twenty seconds against it leave the player on the pavement.
  player->touch_move = {0.0f, 0.9f};
  step(20.0);
  player->touch_move = {0.0f, 0.0f};
  EXPECT_NEAR(feet().z, 0.3, 0.02);
  EXPECT_LT(feet().x, -210.1 - 0.29);
  EXPECT_TRUE(player->is_on_floor());
  // North up the lower flight, east along the landing, south up the upper
  // flight to the top landing.
  ASSERT_TRUE(walk_to({{-213.55, 189.0}, {-213.55, 216.5}, {-190.55, 216.5}, {-190.55, 194.0}, {-192.0, 185.0}},
                      120.0))
      << "stuck at " << feet().x << ", " << feet().y << ", " << feet().z;
  step(0.5);
  EXPECT_TRUE(player->is_on_floor());
  EXPECT_NEAR(feet().z, 11.74, 0.03) << "on the terrace";
  EXPECT_FALSE(lost_floor) << "always a floor below";
  EXPECT_GT(lowest_clearance, -0.05) << "never sunk into a floor";
}

TEST_F(ScriptedWalk, FromTheStairwayTopEastIntoTheGate) {
  // The top landing opens east onto the court before the Gate of All
  // Nations: no parapet stands between them.
  start_at(-192.0, 185.0, 11.74, -90.0);
  ASSERT_TRUE(player->is_on_floor());
  EXPECT_NEAR(feet().z, 11.74, 0.03) << "on the top landing";
  ASSERT_TRUE(walk_to({{-186.6, 184.75}, {-175.0, 184.75}, {-160.0, 184.75}, {-146.3, 184.75}}, 60.0))
      << "stuck at " << feet().x << ", " << feet().y << ", " << feet().z;
  step(0.5);
  EXPECT_TRUE(player->is_on_floor());
  EXPECT_NEAR(feet().z, 11.74, 0.03) << "on the Gate's floor";
  // Inside the hall, between its walls.
  EXPECT_GT(feet().x, -158.6);
  EXPECT_LT(feet().x, -134.0);
  EXPECT_FALSE(lost_floor);
  EXPECT_GT(lowest_clearance, -0.05);
}

TEST_F(ScriptedWalk, ThroughTheNorthPorticoIntoTheApadana) {
  start_at(-160.0, 121.0, 11.74, -90.0);
  ASSERT_TRUE(player->is_on_floor());
  EXPECT_NEAR(feet().z, 11.74, 0.03) << "in the court north of the Apadana";
  // Up the west flight of the north stairway, onto the central landing,
  // south through the portico and the north door into the hall.
  ASSERT_TRUE(walk_to({{-150.0, 120.05}, {-137.0, 120.05}, {-130.6, 118.0}, {-130.6, 95.0}, {-130.6, 75.0}}, 90.0))
      << "stuck at " << feet().x << ", " << feet().y << ", " << feet().z;
  step(0.5);
  EXPECT_TRUE(player->is_on_floor());
  EXPECT_NEAR(feet().z, 14.61, 0.03) << "on the hall floor";
  glm::dvec3 eye = feet() + glm::dvec3(0.0, 0.0, player->eye_height);
  EXPECT_DOUBLE_EQ(Main::interior_boost(eye), 4.0) << "inside the hall";
  EXPECT_FALSE(lost_floor);
  EXPECT_GT(lowest_clearance, -0.05);
}

}  // namespace
