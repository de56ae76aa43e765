// The first-person player: climbing steps with the camera catching up,
// refusing ledges, flight speed by the wheel and its indicator, landing when
// flight ends, mouse look and its limits.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/label.h"
#include "scripts/i18n.h"
#include "tests/walk_logic/player_fixture.h"

namespace {

using walktest::PlayerWorld;
using walktest::STEP;

// Walks forward (+x) at walking speed through the touch stick.
void forward(walk::Player* p) { p->touch_move = {0.0f, 0.5f}; }

TEST(PlayerStep, ClimbsAStepInOneUpdateAndTheEyeCatchesUp) {
  PlayerWorld w;
  w.ground(0.0f);
  w.box({5.0f, 0.15f, 0.0f}, {6.0f, 0.3f, 10.0f});  // a 0.3 m step, face at x = 2
  auto* p = w.player({1.69f, 0.0f, 0.0f});
  ASSERT_TRUE(p->is_on_floor());
  forward(p);
  const glm::vec3 before = p->position();
  w.steps(p, 1);
  EXPECT_NEAR(p->position().y - before.y, 0.3f, 0.01f) << "up the step in one update";
  EXPECT_GE(p->position().x - before.x, 0.12f) << "and forward by at least the minimum reach";
  // The eye stayed behind by the rise, less this update's recovery.
  EXPECT_NEAR(w.camera_height(p), 1.65f - 0.3f + 2.0f * STEP, 0.01f);
  w.steps(p, 7);
  EXPECT_LT(w.camera_height(p), 1.65f - 0.02f) << "still catching up after 8 updates";
  w.steps(p, 1);
  // The rise is the step less the gap the body keeps over floors.
  EXPECT_NEAR(w.camera_height(p), 1.65f, 1.5e-3f) << "back at eye height 0.15 s after the step";
  w.steps(p, 1);
  EXPECT_EQ(w.camera_height(p), 1.65f);
  EXPECT_TRUE(p->is_on_floor());
  EXPECT_NEAR(p->position().y, 0.3f, 0.01f);
}

TEST(PlayerStep, RefusesLedgesAndLeavesSmallRisesToTheSlide) {
  struct Case {
    const char* what;
    float height;
    bool step_taken;
  };
  for (const Case& c : {Case{"0.5 m ledge", 0.5f, false}, Case{"1 cm sill", 0.01f, false},
                        Case{"0.45 m step", 0.44f, true}}) {
    SCOPED_TRACE(c.what);
    PlayerWorld w;
    w.ground(0.0f);
    w.box({5.0f, c.height * 0.5f, 0.0f}, {6.0f, c.height, 10.0f});
    auto* p = w.player({1.69f, 0.0f, 0.0f});
    EXPECT_EQ(p->_step_up({1.6f * float(STEP), 0.0f, 0.0f}), c.step_taken);
  }
  // Walking into the ledge for a second leaves the player at its foot.
  PlayerWorld w;
  w.ground(0.0f);
  w.box({5.0f, 0.25f, 0.0f}, {6.0f, 0.5f, 10.0f});
  auto* p = w.player({1.0f, 0.0f, 0.0f});
  forward(p);
  w.steps(p, 60);
  EXPECT_NEAR(p->position().y, 0.0f, 0.01f);
  EXPECT_LT(p->position().x, 2.0f - 0.29f);
  EXPECT_NEAR(w.camera_height(p), 1.65f, 1e-5f);
}

TEST(PlayerStep, NoStepUpInTheAirOrStandingStill) {
  PlayerWorld w;
  w.ground(0.0f);
  w.box({5.0f, 0.15f, 0.0f}, {6.0f, 0.3f, 10.0f});
  auto* p = w.player({1.69f, 0.0f, 0.0f});
  w.steps(p, 30);  // standing still at the step
  EXPECT_NEAR(p->position().y, 0.0f, 0.01f);
  EXPECT_EQ(p->cam_drop(), 0.0);
  // In the air against the step's face: it falls past it, never hops up.
  auto* q = w.player({1.69f, 0.2f, 3.0f}, false);
  forward(q);
  w.steps(q, 1);
  EXPECT_FALSE(q->is_on_floor());
  EXPECT_EQ(q->cam_drop(), 0.0);
}

TEST(PlayerStep, QuickStepsNeverHoldTheEyeMoreThanMaxStepDown) {
  PlayerWorld w;
  w.ground(0.0f);
  // A flight of 0.3 m risers 0.15 m apart: the next riser comes before the
  // eye has caught up with the last.
  for (int i = 0; i < 6; ++i) w.box({2.0f + 0.15f * i + 5.0f, 0.15f + 0.3f * i, 0.0f}, {10.0f, 0.3f, 10.0f});
  auto* p = w.player({1.69f, 0.0f, 0.0f});
  p->touch_move = {0.0f, 1.0f};  // running
  double lowest = 0.0;
  for (int i = 0; i < 90; ++i) {
    w.steps(p, 1);
    lowest = std::min(lowest, p->cam_drop());
    ASSERT_GE(w.camera_height(p), 1.65f - 0.45f - 1e-5f) << "update " << i;
  }
  // Held at the limit, then one update's recovery.
  EXPECT_NEAR(lowest, -0.45 + 2.0 * STEP, 1e-6) << "the limit was reached";
  EXPECT_NEAR(p->position().y, 1.8f, 0.02f) << "climbed all six";
}

TEST(PlayerLook, PitchStopsAt85DegreesAndYawIsFree) {
  PlayerWorld w;
  auto* p = w.player({0, 0, 0}, false);
  p->look({0.0f, -100000.0f}, 0.0025);
  EXPECT_NEAR(glm::degrees(p->pitch()), 85.0, 1e-9);
  p->look({0.0f, 200000.0f}, 0.0025);
  EXPECT_NEAR(glm::degrees(p->pitch()), -85.0, 1e-9);
  const double yaw0 = p->yaw();
  p->look({4000.0f, 0.0f}, 0.0025);  // moving right turns right, ten radians
  EXPECT_NEAR(p->yaw(), yaw0 - 10.0, 1e-9);
  // Forward follows the yaw: after a quarter turn right from +x, -> +z.
  p->set_yaw(glm::radians(-180.0));
  glm::vec3 fwd = -p->global_transform().basis[2];
  EXPECT_NEAR(fwd.z, 1.0f, 1e-5f);
}

class PlayerFlight : public ::testing::Test {
 protected:
  void SetUp() override { I18n::set_lang("en", false); }
  void wheel(float dir, int n) {
    for (int i = 0; i < n; ++i) eng::Input::inject(w.tree, eng::InputEvent::mouse_wheel({10, 10}, {0.0f, dir}));
  }
  void key_f(bool echo = false) {
    eng::Input::inject(w.tree, eng::InputEvent::key_event(SDLK_f, true, echo, 0, SDL_SCANCODE_F));
    eng::Input::inject(w.tree, eng::InputEvent::key_event(SDLK_f, false, false, 0, SDL_SCANCODE_F));
  }
  PlayerWorld w;
};

TEST_F(PlayerFlight, WheelSpeedsAndTheirText) {
  w.ground(0.0f);
  auto* p = w.player({0, 0, 0});
  wheel(-1.0f, 3);
  EXPECT_EQ(p->fly_speed, 12.0) << "wheel steps while walking change nothing";
  key_f();
  ASSERT_TRUE(p->flying);
  ASSERT_TRUE(p->fly_label());
  EXPECT_TRUE(p->fly_label()->visible());
  EXPECT_NE(p->fly_label()->text().find(" 12 m/s"), std::string::npos) << p->fly_label()->text();
  struct Case {
    float dir;
    int steps;
    double speed;
    const char* shown;
  };
  // Each case goes on from the last.
  for (const Case& c : {Case{-1.0f, 5, 12.0 * std::pow(0.8, 5), " 4 m/s"},
                        Case{-1.0f, 4, 12.0 * std::pow(0.8, 9), " 1.6 m/s"},
                        Case{-1.0f, 30, 0.5, " 0.5 m/s"},
                        Case{1.0f, 60, 400.0, " 400 m/s"}}) {
    SCOPED_TRACE(c.shown);
    wheel(c.dir, c.steps);
    EXPECT_NEAR(p->fly_speed, c.speed, 1e-9);
    EXPECT_NE(p->fly_label()->text().find(c.shown), std::string::npos) << p->fly_label()->text();
  }
  for (auto [speed, text] : {std::pair{12.0, "12"}, std::pair{2.0, "2"}, std::pair{1.61, "1.6"},
                             std::pair{0.5, "0.5"}, std::pair{3.93, "4"}})
    EXPECT_EQ(walk::Player::speed_text(speed), text) << speed;
  key_f();
  EXPECT_FALSE(p->flying);
  EXPECT_FALSE(p->fly_label()->visible());
}

TEST_F(PlayerFlight, HoldingFDoesNotToggleAgainAndTheWheelCapturesTheMouse) {
  auto* p = w.player({0, 0, 0}, false);
  eng::Input::inject(w.tree, eng::InputEvent::key_event(SDLK_f, true, false, 0, SDL_SCANCODE_F));
  for (int i = 0; i < 5; ++i)
    eng::Input::inject(w.tree, eng::InputEvent::key_event(SDLK_f, true, true, 0, SDL_SCANCODE_F));
  EXPECT_TRUE(p->flying);
  // A wheel step both captures the mouse and changes the speed.
  EXPECT_FALSE(eng::Input::get().mouse_captured());
  wheel(1.0f, 1);
  EXPECT_TRUE(eng::Input::get().mouse_captured());
  EXPECT_NEAR(p->fly_speed, 15.0, 1e-9);
  // Captured, the mouse turns the view; Escape frees it.
  const double yaw0 = p->yaw();
  eng::Input::inject(w.tree, eng::InputEvent::mouse_motion({0, 0}, {100.0f, 0.0f}));
  EXPECT_NEAR(p->yaw(), yaw0 - 0.25, 1e-6);
  eng::Input::inject(w.tree, eng::InputEvent::key_event(SDLK_ESCAPE, true, true, 0, SDL_SCANCODE_ESCAPE));
  EXPECT_FALSE(eng::Input::get().mouse_captured());
  eng::Input::inject(w.tree, eng::InputEvent::mouse_motion({0, 0}, {100.0f, 0.0f}));
  EXPECT_NEAR(p->yaw(), yaw0 - 0.25, 1e-6) << "a free mouse does not turn the view";
}

TEST_F(PlayerFlight, WithATouchScreenTheMouseIsNeverCaptured) {
  auto* p = w.player({0, 0, 0}, false);
  eng::Input::get().set_touch_screen(true);
  eng::Input::inject(w.tree, eng::InputEvent::mouse_button(eng::MOUSE_LEFT, true, {5, 5}));
  EXPECT_FALSE(eng::Input::get().mouse_captured());
  EXPECT_FALSE(p->flying);
}

TEST_F(PlayerFlight, LeavingFlightLandsOnTheRoofBelowOrFalls) {
  w.ground(0.0f);
  w.box({0.0f, 9.5f, 0.0f}, {10.0f, 1.0f, 10.0f});  // a roof with its top at 10
  auto* p = w.player({0.0f, 30.0f, 0.0f}, false);
  key_f();
  ASSERT_TRUE(p->flying);
  w.steps(p, 10);
  EXPECT_NEAR(p->position().y, 30.0f, 1e-5f) << "no gravity in flight";
  key_f();
  EXPECT_FALSE(p->flying);
  EXPECT_NEAR(p->position().y, 10.05f, 1e-3f);
  w.steps(p, 30);
  EXPECT_TRUE(p->is_on_floor());
  EXPECT_NEAR(p->position().y, 10.0f, 0.01f);
  // Nothing below within 2000 m of the eye: it stays and falls.
  PlayerWorld empty;
  auto* q = empty.player({0.0f, 30.0f, 0.0f}, false);
  q->toggle_fly();
  q->toggle_fly();
  EXPECT_NEAR(q->position().y, 30.0f, 1e-5f);
  empty.steps(q, 30);
  EXPECT_LT(q->position().y, 29.0f);
}

TEST_F(PlayerFlight, FlightFollowsTheViewAndTheVerticalKeysWithinTheSpeed) {
  auto* p = w.player({0.0f, 50.0f, 0.0f}, false);
  p->toggle_fly();
  p->set_pitch(glm::radians(90.0));  // straight up
  p->touch_move = {0.0f, 1.0f};
  w.steps(p, 60);
  EXPECT_NEAR(p->position().y, 62.0f, 1e-3f) << "forward while looking up climbs at the set speed";
  // Forward at a level view plus the up key: never faster than the speed.
  p->set_pitch(0.0);
  eng::InputEvent space = eng::InputEvent::key_event(SDLK_SPACE, true, false, 0, SDL_SCANCODE_SPACE);
  eng::Input::inject(w.tree, space);
  const glm::vec3 a = p->position();
  w.steps(p, 60);
  const glm::vec3 d = p->position() - a;
  EXPECT_NEAR(glm::length(d), 12.0f, 1e-3f);
  EXPECT_GT(d.y, 8.0f);
  EXPECT_GT(d.x, 8.0f);  // yaw -90: forward is +x
}

}  // namespace
