// The touch controls: a floating stick on the left half that steers the
// player, a look area on the right half that turns it, fingers keeping the
// side they landed on, and nothing at all without a touch screen.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/platform/display.h"
#include "engine/ui/canvas_layer.h"
#include "scripts/ui/touch_controls.h"
#include "tests/walk_logic/player_fixture.h"

namespace {

using walktest::PlayerWorld;

class TouchControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Display::get().set_window_size({1280, 720});
    w.ui.set_viewport_override({1280.0f, 720.0f}, 1.0f);
    eng::Input::get().set_touch_screen(touch);
    player = w.player({0, 0, 0}, false);
    player->set_physics_process(false);
    auto* layer = w.root->add_new<eng::CanvasLayer>("TouchLayer");
    auto tc = std::make_unique<walk::TouchControls>();
    tc->player_path = "../../Player";
    controls = static_cast<walk::TouchControls*>(layer->add_child(std::move(tc)));
    w.ui.update_layout();
  }
  void press(int finger, glm::vec2 at, bool down = true) {
    eng::Input::inject(w.tree, eng::InputEvent::touch(finger, down, at));
  }
  void drag(int finger, glm::vec2 to, glm::vec2 rel) { eng::Input::inject(w.tree, eng::InputEvent::drag(finger, to, rel)); }

  bool touch = true;
  PlayerWorld w;
  walk::Player* player = nullptr;
  walk::TouchControls* controls = nullptr;
};

TEST_F(TouchControlsTest, TheStickSteersFromWhereTheFingerLands) {
  ASSERT_EQ(controls->player(), player);
  ASSERT_TRUE(controls->visible());
  press(0, {300, 500});
  drag(0, {300, 445}, {0, -55});
  EXPECT_NEAR(player->touch_move.x, 0.0f, 1e-6f);
  EXPECT_NEAR(player->touch_move.y, 0.5f, 1e-6f) << "55 px up is half way, forward";
  drag(0, {600, 500}, {300, 55});
  EXPECT_NEAR(player->touch_move.x, 1.0f, 1e-6f);
  EXPECT_NEAR(player->touch_move.y, 0.0f, 1e-6f);
  EXPECT_NEAR(controls->knob_position().x, 300.0f + 110.0f, 1e-4f) << "the knob stops on the ring";
  EXPECT_NEAR(controls->knob_position().y, 500.0f, 1e-4f);
  // A second finger on the left is ignored, also when it drags to the right.
  press(1, {100, 300});
  drag(1, {900, 300}, {800, 0});
  EXPECT_NEAR(player->touch_move.x, 1.0f, 1e-6f);
  EXPECT_EQ(controls->look_finger(), -1);
  const double yaw0 = player->yaw();
  EXPECT_EQ(player->yaw(), yaw0);
  // Lifting the stick's finger stops the player at once.
  press(0, {600, 500}, false);
  EXPECT_EQ(player->touch_move, glm::vec2(0.0f));
  EXPECT_EQ(controls->move_finger(), -1);
}

TEST_F(TouchControlsTest, TheRightHalfLooksWhileTheLeftSteers) {
  press(0, {200, 500});
  drag(0, {200, 390}, {0, -110});
  press(1, {1000, 300});
  const double yaw0 = player->yaw(), pitch0 = player->pitch();
  drag(1, {1050, 290}, {50, -10});
  EXPECT_NEAR(player->yaw(), yaw0 - 50 * 0.006, 1e-9);
  EXPECT_NEAR(player->pitch(), pitch0 + 10 * 0.006, 1e-9);
  EXPECT_NEAR(player->touch_move.y, 1.0f, 1e-6f);
  // The look finger may cross the middle and keeps looking.
  drag(1, {500, 290}, {-550, 0});
  EXPECT_NEAR(player->yaw(), yaw0 - 50 * 0.006 + 550 * 0.006, 1e-9);
  EXPECT_NEAR(player->touch_move.y, 1.0f, 1e-6f);
  // Lifting it leaves the movement alone.
  press(1, {500, 290}, false);
  EXPECT_NEAR(player->touch_move.y, 1.0f, 1e-6f);
  EXPECT_EQ(controls->look_finger(), -1);
}

TEST_F(TouchControlsTest, PastNinetyFivePercentThePlayerRuns) {
  w.ground(0.0f);
  player->set_physics_process(true);
  w.steps(player, 10);
  press(0, {200, 500});
  drag(0, {200, 500 - 0.9f * 110}, {0, -99});
  glm::vec3 a = player->position();
  w.steps(player, 60);
  EXPECT_NEAR(glm::distance(a, player->position()), 0.9f * 1.6f, 0.02f);
  drag(0, {200, 500 - 0.97f * 110}, {0, -8});
  a = player->position();
  w.steps(player, 60);
  EXPECT_NEAR(glm::distance(a, player->position()), 0.97f * 4.5f, 0.02f);
}

class NoTouchScreen : public TouchControlsTest {
 protected:
  void SetUp() override {
    touch = false;
    TouchControlsTest::SetUp();
  }
};

TEST_F(NoTouchScreen, StaysHiddenAndIgnoresTouches) {
  EXPECT_FALSE(controls->visible());
  press(0, {300, 500});
  drag(0, {300, 445}, {0, -55});
  EXPECT_EQ(player->touch_move, glm::vec2(0.0f));
  EXPECT_EQ(controls->move_finger(), -1);
}

}  // namespace
