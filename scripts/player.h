#pragma once
// The visitor of the walk-through: a kinematic body that walks and runs over
// the site's colliders, climbs steps up to `max_step` without jumping, and
// can switch to a free flight that passes through everything. It looks
// around with the captured mouse or a touch finger and moves with the named
// actions or the touch stick.
//
// The body's origin is at the feet; its children (from the scene file) are
// a Camera3D and the collision shape "Collision". Yaw is the body's turn
// about scene up (0 faces scene -z, positive turns left); pitch is the
// camera's turn about its own x axis (positive looks up).
#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/physics/character_body_3d.h"

namespace eng {
class Camera3D;
class CanvasLayer;
class Label;
}  // namespace eng

namespace walk {

class Player : public eng::CharacterBody3D {
 public:
  explicit Player(std::string name = "Player");

  // Settings (scene file properties of the same names).
  double walk_speed = 1.6;
  double run_speed = 4.5;
  double eye_height = 1.65;
  double mouse_sensitivity = 0.0025;
  double touch_sensitivity = 0.006;
  double gravity = 9.8;
  double max_step = 0.45;

  static constexpr double PITCH_LIMIT_DEGREES = 85.0;
  static constexpr double FLY_SPEED_MIN = 0.5;
  static constexpr double FLY_SPEED_MAX = 400.0;
  static constexpr double FLY_START_SPEED = 12.0;
  static constexpr double CAMERA_RECOVERY = 2.0;  // m/s back to eye height after a step
  static constexpr double MIN_STEP_REACH = 0.12;  // forward reach of a step up, metres
  static constexpr double STEP_FLOOR_NORMAL_Y = 0.7;

  // The touch stick's deflection (x right, y forward, length at most 1).
  glm::vec2 touch_move{0.0f};
  bool flying = false;
  double fly_speed = FLY_START_SPEED;

  // Where the body may go (scene frame); outside it is brought back. Unset:
  // anywhere.
  struct Bounds {
    glm::vec3 lo{0.0f}, hi{0.0f};
  };
  std::optional<Bounds> bounds;
  // How far above the top of the bounds flight may climb.
  static constexpr float FLIGHT_HEADROOM = 300.0f;

  // The child "Player" of `root`, or, for a scene file without one, a new
  // child of the usual build: a cylinder of 0.3 x 1.8 m and the camera.
  static Player* ensure_in(eng::Node& root);

  void ready() override;
  void physics_process(double delta) override;
  void unhandled_input(eng::InputEvent& e) override;
  void configure(const eng::Json& properties) override;

  void look(glm::vec2 delta_px, double sensitivity);
  void touch_look(glm::vec2 delta_px) { look(delta_px, touch_sensitivity); }
  void toggle_fly();

  // Pose, for the scene root and the capture automation.
  double yaw() const { return _yaw; }  // radians
  void set_yaw(double radians);
  double pitch() const { return _pitch; }
  // Sets the camera's pitch as given, without the mouse-look limit.
  void set_pitch(double radians);
  // Puts the feet at `p` and makes it the place to come back to after a fall.
  void place(const glm::vec3& p);
  eng::Camera3D* camera() const { return _camera; }
  double cam_drop() const { return _cam_drop; }

  // The flight indicator's speed text: no decimals from 2 up, else one.
  static std::string speed_text(double speed);
  // The indicator (null before the first switch of flight).
  eng::Label* fly_label() const { return _fly_label; }

  // One step up over an obstacle in `motion` (horizontal, this update's),
  // when there is headroom and a floor within `max_step`; true when taken.
  bool _step_up(const glm::vec3& motion);

 private:
  void _walk(double delta);
  void _fly(double delta);
  void _keep_in_bounds();
  void _refresh_fly_label();
  void _apply_camera_height();
  glm::vec2 _input_vector() const;

  eng::Camera3D* _camera = nullptr;
  eng::CanvasLayer* _fly_layer = nullptr;
  eng::Label* _fly_label = nullptr;
  double _yaw = 0.0;
  double _pitch = 0.0;
  double _cam_drop = 0.0;
  glm::vec3 _last_floor{0.0f};
  bool _has_last_floor = false;
};

}  // namespace walk
