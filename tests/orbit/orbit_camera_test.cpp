/*
 * Drives an OrbitCamera inside a real scene tree with made-up input events and fixed time steps,
 * then reads its state back. Input changes the values with the _t_ prefix at once, so many tests
 * check those without running a frame. Tests of motion over time run frames first and then look at
 * the target or the camera itself. Most start with set_view, which gives them a known target, yaw,
 * pitch and distance to calculate from.
 */
#include "scripts/overview/orbit_camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/platform/display.h"
#include "engine/scene3d/camera_3d.h"

namespace {

class OrbitCameraTest : public ::testing::Test {
 protected:
  // The window size is fixed because the tests rely on its centre, (640, 360), and its height of
  // 720. Input is one shared object, so it is reset to keep keys or buttons of an earlier test out
  // of this one.
  void SetUp() override {
    eng::Display::get().set_window_size({1280, 720});
    eng::Input::get().reset();
    // The tree takes ownership of the camera; rig only borrows it and is valid as long as the tree
    // keeps that root.
    rig = static_cast<ov::OrbitCamera*>(tree.set_root(std::make_unique<ov::OrbitCamera>()));
    rig->clicked.connect([this](glm::vec2 p) { clicks.push_back(p); });
  }
  void send(eng::InputEvent e) { eng::Input::inject(tree, e); }
  // With the default step, 600 frames are ten seconds, which the settling tests use as long enough
  // to come to rest.
  void frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) tree.process_frame(dt);
  }
  eng::SceneTree tree;
  ov::OrbitCamera* rig = nullptr;
  std::vector<glm::vec2> clicks;
};

TEST_F(OrbitCameraTest, ShortPressesAreClicks) {
  struct Case {
    float travel;
    bool click;
  } mouse[] = {{0.0f, true}, {5.9f, true}, {6.0f, false}, {40.0f, false}};
  for (auto c : mouse) {
    clicks.clear();
    send(eng::InputEvent::mouse_button(eng::MOUSE_LEFT, true, {100, 100}));
    send(eng::InputEvent::mouse_motion({100 + c.travel, 100}, {c.travel, 0}, eng::MASK_LEFT));
    send(eng::InputEvent::mouse_button(eng::MOUSE_LEFT, false, {100 + c.travel, 100}));
    // This must be an ASSERT: with no click recorded, reading clicks[0] below would run past the
    // end of an empty vector.
    ASSERT_EQ(clicks.size(), c.click ? 1u : 0u) << c.travel;
    if (c.click) {
      EXPECT_EQ(clicks[0], glm::vec2(100 + c.travel, 100));  // the release position
    }
  }
  // Touch: 10 pixels, and only when the lifted finger was the only one.
  clicks.clear();
  send(eng::InputEvent::touch(0, true, {50, 50}));
  // Nine pixels would be too far for a mouse click, whose limit is 6, but is still within the
  // limit for touch.
  send(eng::InputEvent::drag(0, {59, 50}, {9, 0}));
  send(eng::InputEvent::touch(0, false, {59, 50}));
  EXPECT_EQ(clicks.size(), 1u);
  clicks.clear();
  send(eng::InputEvent::touch(0, true, {50, 50}));
  send(eng::InputEvent::touch(1, true, {80, 50}));
  send(eng::InputEvent::touch(1, false, {80, 50}));
  send(eng::InputEvent::touch(0, false, {50, 50}));
  EXPECT_EQ(clicks.size(), 1u);  // the second lift is of the only finger left, with no travel
  clicks.clear();
  send(eng::InputEvent::touch(2, true, {50, 50}));
  send(eng::InputEvent::touch(3, true, {90, 50}));
  send(eng::InputEvent::touch(2, false, {50, 50}));  // not the only finger: no click
  EXPECT_TRUE(clicks.empty());
}

TEST_F(OrbitCameraTest, FlightDurationGrowsWithTheSpan) {
  struct Case {
    // The expected times fit 1.6 + span / 900 seconds, held between 2.2 and 4.5. For 1800 of
    // ground that is 1.6 + 2 = 3.6; 5000 would give about 7.2 and is cut to 4.5. A distance change
    // counts half, so 1800 of it takes as long as 900 of ground.
    float ground, dist_change, seconds;
  } cases[] = {{0.0f, 0.0f, 2.2f},     {540.0f, 0.0f, 2.2f}, {900.0f, 0.0f, 2.6f},
               {1800.0f, 0.0f, 3.6f},  {0.0f, 1800.0f, 2.6f}, {5000.0f, 0.0f, 4.5f}};
  for (auto c : cases) {
    rig->set_view({0, 0, 0}, 0, -30, 1000);
    float len = rig->fly_to({c.ground, 0, 0}, 1000 + c.dist_change);
    EXPECT_NEAR(len, c.seconds, 1e-4) << c.ground << " " << c.dist_change;
  }
}

TEST_F(OrbitCameraTest, FlightArcsAboveTheStraightBlend) {
  rig->set_view({0, 0, 0}, 0, -30, 800);
  float len = rig->fly_to({1000, 0, 0}, 800, -30);
  EXPECT_TRUE(rig->is_flying());
  // Half the duration: smoothstep(0.5) = 0.5, the arc's top.
  int steps = 100;
  for (int i = 0; i < steps / 2; ++i) tree.process_frame(len / steps);
  // Start and end distance are both 800, so the straight blend stays at 800 and the extra 350 is
  // the arc alone.
  EXPECT_NEAR(rig->_t_dist, 800 + 350, 0.5);
  EXPECT_NEAR(rig->_t_target.x, 500, 0.5);
  // Together with the first half this runs one and a half times the duration, so rounding in the
  // summed steps cannot leave the flight just short of its end.
  for (int i = 0; i < steps; ++i) tree.process_frame(len / steps);
  EXPECT_FALSE(rig->is_flying());
  EXPECT_NEAR(rig->_t_dist, 800, 1e-3);
  // Panning ends a flight; a pinch does not.
  rig->fly_to({0, 0, 0}, 500);
  rig->_pan_pixels({10, 0});
  EXPECT_FALSE(rig->is_flying());
}

TEST_F(OrbitCameraTest, WheelStepsAndInputLimits) {
  rig->set_view({0, 0, 0}, 0, -30, 1000);
  send(eng::InputEvent::mouse_wheel({640, 360}, {0, 1}));
  // One step in multiplies the distance by 0.85, and one step out must undo it exactly: 850 / 0.85
  // = 1000, whereas 850 * 1.15 would give 977.5.
  EXPECT_NEAR(rig->_t_dist, 850, 1e-3);
  send(eng::InputEvent::mouse_wheel({640, 360}, {0, -1}));
  EXPECT_NEAR(rig->_t_dist, 1000, 1e-3);
  for (int i = 0; i < 100; ++i) send(eng::InputEvent::mouse_wheel({640, 360}, {0, 1}));
  EXPECT_FLOAT_EQ(rig->_t_dist, rig->min_dist);
  for (int i = 0; i < 100; ++i) send(eng::InputEvent::mouse_wheel({640, 360}, {0, -1}));
  EXPECT_FLOAT_EQ(rig->_t_dist, rig->max_dist);
  // Rotating holds the pitch within [-88, -3] degrees; set_view may go beyond.
  send(eng::InputEvent::mouse_button(eng::MOUSE_RIGHT, true, {0, 0}));
  // The pointer's position stays put; the turn comes from the relative motion, made far too large
  // so that the pitch is sure to reach its limit.
  send(eng::InputEvent::mouse_motion({0, 0}, {0, -5000}, eng::MASK_RIGHT));
  EXPECT_NEAR(glm::degrees(rig->_t_pitch), -3.0f, 1e-3);
  send(eng::InputEvent::mouse_motion({0, 0}, {0, 50000}, eng::MASK_RIGHT));
  EXPECT_NEAR(glm::degrees(rig->_t_pitch), -88.0f, 1e-3);
  send(eng::InputEvent::mouse_button(eng::MOUSE_RIGHT, false, {0, 0}));
  rig->set_view({0, 0, 0}, 0, 10, 1e5);
  // No frame has run since set_view, so it must change the current pitch and distance directly,
  // not just the _t_ values.
  EXPECT_NEAR(glm::degrees(rig->pitch), 10.0f, 1e-4);
  EXPECT_EQ(rig->dist, 1e5f);
}

TEST_F(OrbitCameraTest, ZoomDrawsTheTargetTowardThePointer) {
  rig->set_view({0, 0, 0}, 0, -45, 1000);
  // A point right of centre: the target moves toward +x (right of yaw 0).
  send(eng::InputEvent::mouse_wheel({1000, 360}, {0, 1}));
  EXPECT_GT(rig->_t_target.x, 1.0f);
  // Above the horizon the zoom is about the target.
  rig->set_view({0, 0, 0}, 0, -3, 1000);
  // The pointer is at the top edge and the pitch is only -3 degrees, so its ray points above the
  // horizon and meets no ground to zoom toward.
  send(eng::InputEvent::mouse_wheel({640, 0}, {0, 1}));
  EXPECT_EQ(rig->_t_target, glm::vec3(0, 0, 0));
}

TEST_F(OrbitCameraTest, CameraStaysAboveTheGround) {
  rig->ground_height = [](float, float) { return 100.0f; };
  rig->set_view({0, 100, 0}, 0, 5, 500);  // looking up: it would sink below the target
  // At pitch 5 and distance 500 the camera would be 500 * sin(5°), about 44, below the target, at
  // a height near 56. It is lifted to the ground's 100 plus a clearance of 6.
  EXPECT_NEAR(rig->cam->global_position().y, 106.0f, 1e-3);
  // Looking at the target from there.
  glm::vec3 look = -rig->cam->global_transform().basis[2];
  // The lift changes the direction to the target, so the camera has to be aimed after its height
  // is corrected.
  glm::vec3 want = glm::normalize(rig->target - rig->cam->global_position());
  EXPECT_NEAR(glm::dot(look, want), 1.0f, 1e-5);
}

TEST_F(OrbitCameraTest, TargetHeightSettlesBetweenGroundAndTarget) {
  static constexpr float G = 10.0f, T = 50.0f;
  rig->ground_height = [](float, float) { return G; };
  rig->set_view({0, T, 0}, 0, -30, 400);
  frames(600);
  // With these numbers the height settles at 0.31 * 50 + 0.69 * 12 = 23.78.
  EXPECT_NEAR(rig->target.y, 0.31f * T + 0.69f * (G + 2.0f), 0.3f);
}

TEST_F(OrbitCameraTest, LensShiftRaisesTheTarget) {
  rig->set_view({0, 0, 0}, 0, -30, 500);
  rig->lens_shift = 0.17f;
  frames(600);
  glm::vec2 at = rig->cam->unproject_position(rig->target, {1280, 720});
  // Pixel y grows downward, so a raised target has a smaller y: 360 - 122.4 = 237.6.
  EXPECT_NEAR(at.y, 360.0f - 0.17f * 720.0f, 2.0f);
  EXPECT_NEAR(at.x, 640.0f, 1.0f);
  rig->lens_shift = 0.0f;
  frames(600);
  EXPECT_EQ(rig->cam->projection, eng::Camera3D::Projection::Perspective);
}

TEST_F(OrbitCameraTest, PinchTurnsByTheWrappedAngle) {
  rig->set_view({0, 0, 0}, 0, -30, 1000);
  float yaw0 = rig->_t_yaw;
  // Two fingers whose angle goes from just under +pi to just over -pi.
  send(eng::InputEvent::touch(0, true, {500, 300}));
  send(eng::InputEvent::touch(1, true, {400, 299}));  // angle ~ +pi - 0.01
  send(eng::InputEvent::drag(1, {400, 301}, {0, 2}));  // angle ~ -pi + 0.01
  float turned = rig->_t_yaw - yaw0;
  // The fingers really turn by about 0.02 radians, 2 pixels over 100. Without wrapping, the
  // difference of the two angles would be nearly a full turn, about 6.26.
  EXPECT_LT(std::fabs(turned), 0.1f);
  EXPECT_NE(turned, 0.0f);
  // Spreading the fingers to twice the distance halves the distance.
  send(eng::InputEvent::drag(1, {300, 301}, {-100, 0}));
  EXPECT_NEAR(rig->_t_dist, 1000.0f * 100.02f / 200.01f, 1.0f);
}

TEST_F(OrbitCameraTest, KeysMoveTheTargetAndPanIsClamped) {
  rig->set_view({0, 0, 0}, 0, -30, 1000);
  // feed() updates the Input state without sending an event through the tree; the camera sees the
  // held key when the next frame runs.
  eng::Input::get().feed(eng::InputEvent::key_event(SDLK_w, true, false, 0, SDL_SCANCODE_W));
  frames(1, 0.1);
  eng::Input::get().feed(eng::InputEvent::key_event(SDLK_w, false, false, 0, SDL_SCANCODE_W));
  EXPECT_NEAR(rig->_t_target.z, -80.0f, 1e-3);  // forward at yaw 0 is -z: 1000 * 0.8 * 0.1
  // The target is set far outside the limits on both axes, so the clamp alone decides the result,
  // and its height must stay as it was.
  rig->_t_target = {1e6f, 0, -1e6f};
  rig->_clamp_target();
  EXPECT_EQ(rig->_t_target, glm::vec3(2000.0f, 0, -2600.0f));
}

}  // namespace
