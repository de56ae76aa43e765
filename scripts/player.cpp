/*
 * Moves the visitor's body and camera, either walking under gravity with step climbing or flying
 * without collision. ready finds the camera and takes over the scene's yaw; from then on
 * physics_process runs _walk or _fly and finishes with _keep_in_bounds, while unhandled_input
 * turns the view and switches flight. Yaw and pitch are kept as angles from which the transforms
 * are rebuilt. _cam_drop links stepping to the camera height, and _last_floor is where a fall
 * ends.
 */
#include "scripts/player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/scene_tree.h"
#include "engine/input/input.h"
#include "engine/physics/collision_shape_3d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/shape_3d.h"
#include "engine/scene/class_registry.h"
#include "engine/scene3d/camera_3d.h"
#include "engine/ui/canvas_layer.h"
#include "engine/ui/label.h"
#include "scripts/i18n.h"

namespace walk {

ENG_REGISTER_NODE_CLASS("scripts/player", Player);

namespace {
const glm::vec3 UP{0.0f, 1.0f, 0.0f};

// The division is reached only when the length exceeds max, so a zero vector comes back unchanged
// for the limit of 1 used here.
glm::vec3 limit_length(glm::vec3 v, float max) {
  float l = glm::length(v);
  return l > max ? v * (max / l) : v;
}
}  // namespace

Player::Player(std::string name) : eng::CharacterBody3D(std::move(name)) {}

Player* Player::ensure_in(eng::Node& root) {
  if (auto* p = dynamic_cast<Player*>(root.find_child("Player", false))) return p;
  auto* player = root.add_new<Player>("Player");
  // toggle_fly looks the shape up by the name "Collision"; under another name it would stay
  // enabled in flight.
  auto* shape = player->add_new<eng::CollisionShape3D>("Collision", std::make_shared<eng::CylinderShape3D>(0.3f, 1.8f));
  // Half of the 1.8 m height, because the body's origin is at the feet.
  shape->set_position({0.0f, 0.9f, 0.0f});
  player->add_new<eng::Camera3D>("Camera3D");
  return player;
}

// Each setting passes its present value as the fallback, so a property left out keeps its default.
void Player::configure(const eng::Json& p) {
  eng::CharacterBody3D::configure(p);
  walk_speed = eng::json_number(p, "walk_speed", walk_speed);
  run_speed = eng::json_number(p, "run_speed", run_speed);
  eye_height = eng::json_number(p, "eye_height", eye_height);
  mouse_sensitivity = eng::json_number(p, "mouse_sensitivity", mouse_sensitivity);
  touch_sensitivity = eng::json_number(p, "touch_sensitivity", touch_sensitivity);
  gravity = eng::json_number(p, "gravity", gravity);
  max_step = eng::json_number(p, "max_step", max_step);
}

void Player::ready() {
  _camera = find_child_of<eng::Camera3D>(false);
  // A scene that forgot the camera still gets a view from the eyes.
  if (!_camera) _camera = add_new<eng::Camera3D>("Camera3D");
  _camera->make_current();
  // The body keeps its yaw as an angle, so turning never drifts.
  const glm::mat3& b = transform().basis;
  // For a turn by a about the vertical, the third column is (sin a, 0, cos a), so atan2 gives a
  // back; a quarter turn gives (1, 0, 0) and pi/2. set_yaw then rebuilds the basis, which drops
  // any tilt or scale from the scene.
  set_yaw(std::atan2(b[2].x, b[2].z));
  _apply_camera_height();
  // Applies a pitch that was set before the camera was known, when set_pitch could only store it.
  set_pitch(_pitch);
  // Makes the start the first place to return to, before any floor has been touched.
  place(position());
}

void Player::set_yaw(double radians) {
  _yaw = radians;
  eng::Transform3D t = transform();
  t.basis = eng::Transform3D::rotated(UP, float(radians)).basis;
  set_transform(t);
}

void Player::set_pitch(double radians) {
  _pitch = radians;
  if (!_camera) return;
  eng::Transform3D t = _camera->transform();
  t.basis = eng::Transform3D::rotated({1, 0, 0}, float(radians)).basis;
  _camera->set_transform(t);
}

void Player::place(const glm::vec3& p) {
  set_position(p);
  velocity = glm::vec3(0.0f);
  _last_floor = p;
  _has_last_floor = true;
}

// _cam_drop is zero or negative: right after a 0.3 m step the camera sits at 1.65 - 0.3 = 1.35 m
// above the feet.
void Player::_apply_camera_height() {
  if (!_camera) return;
  glm::vec3 c = _camera->position();
  c.y = float(eye_height + _cam_drop);
  _camera->set_position(c);
}

// Both signs are negative because positive yaw turns left and screen y grows downwards. With a
// sensitivity of 0.0025, 100 pixels to the right turn the body 0.25 radians to the right.
void Player::look(glm::vec2 d, double sensitivity) {
  set_yaw(_yaw - d.x * sensitivity);
  const double lim = glm::radians(PITCH_LIMIT_DEGREES);
  set_pitch(std::clamp(_pitch - d.y * sensitivity, -lim, lim));
}

glm::vec2 Player::_input_vector() const {
  glm::vec2 in = eng::Input::get().get_vector("move_left", "move_right", "move_back", "move_forward");
  // The longer of the two inputs wins instead of their sum, so keys and stick together give no
  // extra speed.
  if (glm::length(touch_move) > glm::length(in)) in = touch_move;
  return in;
}

void Player::physics_process(double delta) {
  if (flying)
    _fly(delta);
  else
    _walk(delta);
  _keep_in_bounds();
}

void Player::_walk(double delta) {
  glm::vec2 in = _input_vector();
  bool run = eng::Input::get().is_action_pressed("run") || glm::length(touch_move) > 0.95f;
  float speed = float(run ? run_speed : walk_speed);
  // The length of the input is kept, so a half-pushed stick walks at half of walk_speed.
  glm::vec3 dir = transform().basis * glm::vec3(in.x, 0.0f, -in.y);
  velocity.x = dir.x * speed;
  velocity.z = dir.z * speed;
  // The floor state here comes from the previous move_and_slide. Zeroing the fall speed on the
  // floor keeps gravity from building up while standing.
  if (is_on_floor()) {
    velocity.y = 0.0f;
    glm::vec3 motion = glm::vec3(velocity.x, 0.0f, velocity.z) * float(delta);
    // Skips the probes for moves under 0.1 mm, and spares _step_up a division by a zero length.
    if (glm::dot(motion, motion) > 1e-8f) _step_up(motion);
  } else {
    velocity.y -= float(gravity * delta);
  }
  move_and_slide(delta);
  if (is_on_floor()) {
    _last_floor = position();
    _has_last_floor = true;
  }
  // At 2 m/s a drop of 0.3 m is gone after 0.15 s; the min stops the eye from rising past its
  // normal height.
  _cam_drop = std::min(0.0, _cam_drop + CAMERA_RECOVERY * delta);
  _apply_camera_height();
}

// Probes the path up, forward and down with test_move and moves the body only when all three
// agree. motion must not be zero, since it is divided by its length.
bool Player::_step_up(const glm::vec3& motion) {
  const eng::Transform3D t = global_transform();
  eng::KinematicCollision hit = test_move(t, motion);
  if (!hit || hit.normal.y > STEP_FLOOR_NORMAL_Y) return false;  // free, or a walkable slope
  const glm::vec3 up(0.0f, float(max_step), 0.0f);
  if (test_move(t, up)) return false;  // no headroom
  const float len = glm::length(motion);
  // One update at 1.6 m/s and 60 updates a second covers under 3 cm. Stretching the reach to at
  // least 0.12 m carries the body's edge onto the step, so the downward probe can find its top.
  const glm::vec3 fwd = motion / len * std::max(len, float(MIN_STEP_REACH));
  eng::Transform3D raised(t.basis, t.origin + up);
  if (test_move(raised, fwd)) return false;  // taller than a step
  eng::Transform3D ahead(t.basis, raised.origin + fwd);
  eng::KinematicCollision down = test_move(ahead, -up);
  if (!down || down.normal.y < STEP_FLOOR_NORMAL_Y) return false;  // no floor to stand on
  // With max_step 0.45 and a way down of -0.27, the step is 0.18 m high.
  const float rise = float(max_step) + down.travel.y;  // travel.y is the (negative) way down
  if (rise < 0.02f) return false;                      // the slide handles that
  glm::vec3 p = position();
  p += glm::vec3(0.0f, rise, 0.0f) + fwd;
  set_position(p);
  // The eye stays where it was and catches up.
  _cam_drop = std::max(_cam_drop - rise, -max_step);
  return true;
}

void Player::_fly(double delta) {
  glm::vec2 in = _input_vector();
  const eng::Input& input = eng::Input::get();
  auto held = [&](SDL_Scancode s) { return input.is_physical_key_pressed(s); };
  // Opposite keys cancel to zero. This lift follows the scene's vertical, whereas forward movement
  // follows the camera's pitch.
  float up = float(held(SDL_SCANCODE_E) || held(SDL_SCANCODE_SPACE)) -
             float(held(SDL_SCANCODE_Q) || held(SDL_SCANCODE_C));
  glm::mat3 view = _camera ? _camera->global_transform().basis : transform().basis;
  // The view basis may carry no scale; normalise each axis to be safe.
  for (int i = 0; i < 3; ++i) view[i] = glm::normalize(view[i]);
  glm::vec3 dir = view * glm::vec3(in.x, 0.0f, -in.y) + glm::vec3(0.0f, up, 0.0f);
  float speed = float(fly_speed) * (input.is_action_pressed("run") ? 4.0f : 1.0f);
  // Limiting the direction to length 1 keeps diagonal flight from being faster, while a slight
  // stick push stays slow. The position is set directly, without a sweep against colliders.
  set_position(position() + limit_length(dir, 1.0f) * speed * float(delta));
}

void Player::toggle_fly() {
  flying = !flying;
  if (auto* shape = dynamic_cast<eng::CollisionShape3D*>(find_child("Collision", false))) shape->set_disabled(flying);
  velocity = glm::vec3(0.0f);
  if (flying) {
    // Start flying from where the eye is, not from where it is catching up to.
    set_position(position() + glm::vec3(0.0f, float(_cam_drop), 0.0f));
    _cam_drop = 0.0;
    _apply_camera_height();
  } else if (auto* w = eng::PhysicsWorld::of(tree())) {
    glm::vec3 eye = position() + glm::vec3(0.0f, float(eye_height), 0.0f);
    // Landing looks for ground from the eye down 2000 m, ignoring the body itself. place also
    // clears the velocity and renews the fall-back point; without a hit the body stays there and
    // walking gravity takes over.
    eng::RayHit hit = w->intersect_ray(eye, eye - glm::vec3(0.0f, 2000.0f, 0.0f), {this});
    if (hit) place(hit.position + glm::vec3(0.0f, 0.05f, 0.0f));
  }
  // Built on the first switch and afterwards just shown or hidden.
  if (!_fly_label) {
    _fly_layer = add_new<eng::CanvasLayer>("FlyLayer", 5);
    _fly_label = _fly_layer->add_new<eng::Label>("", "FlyIndicator");
    _fly_label->set_position({16.0f, 40.0f});
    _fly_label->set_shadow({1.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.8f});
    _fly_label->set_mouse_filter(eng::MouseFilter::Ignore);
  }
  _fly_label->set_visible(flying);
  _refresh_fly_label();
}

std::string Player::speed_text(double speed) {
  char buf[32];
  if (speed >= 2.0)
    std::snprintf(buf, sizeof buf, "%.0f", speed);
  else
    std::snprintf(buf, sizeof buf, "%.1f", speed);
  return buf;
}

void Player::_refresh_fly_label() {
  if (_fly_label) _fly_label->set_text(I18n::t("hud.fly", {{"speed", speed_text(fly_speed)}}));
}

void Player::unhandled_input(eng::InputEvent& e) {
  eng::Input& input = eng::Input::get();
  const bool press = (e.type == eng::InputType::MouseButton && e.pressed) || e.type == eng::InputType::MouseWheel;
  if (press && !input.has_touch_screen()) input.set_mouse_captured(true);
  if (e.type == eng::InputType::MouseWheel && flying && e.wheel.y != 0.0f) {
    // 1.25 and 0.8 are reciprocals, so one notch up and one down returns to the start, 12 to 15 to
    // 12, unless a limit cuts in.
    fly_speed = std::clamp(fly_speed * (e.wheel.y > 0.0f ? 1.25 : 0.8), FLY_SPEED_MIN, FLY_SPEED_MAX);
    _refresh_fly_label();
  }
  if (e.type == eng::InputType::Key && e.pressed) {
    if (e.key == SDLK_ESCAPE) input.set_mouse_captured(false);
    // Key repeats are ignored, or holding F would flip flight on and off.
    if (e.scancode == SDL_SCANCODE_F && !e.echo) toggle_fly();
  }
  if (e.type == eng::InputType::MouseMotion && input.mouse_captured()) look(e.relative, mouse_sensitivity);
}

void Player::_keep_in_bounds() {
  if (!bounds) return;
  glm::vec3 p = position();
  if (!flying && p.y < bounds->lo.y) {
    // Fell off or through the site: back to the last place it stood.
    if (_has_last_floor) place(_last_floor);
    return;
  }
  // The headroom widens the upper limit alone, so a flyer below the bounds is lifted to their
  // lowest height.
  glm::vec3 c = glm::clamp(p, bounds->lo, bounds->hi + glm::vec3(0.0f, FLIGHT_HEADROOM, 0.0f));
  if (c != p) set_position(c);
}

}  // namespace walk
