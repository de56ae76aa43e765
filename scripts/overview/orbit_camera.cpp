/*
 * Steers an orbiting camera through two sets of values: input and flights write the goals
 * (_t_target, _t_yaw, _t_pitch, _t_dist), and process eases the shown values towards them before
 * _apply places the camera. Pointer and touch events change the goals as they arrive, while held
 * keys are polled once per frame. A flight rewrites all the goals each frame, which is why panning
 * and zooming at a point call end_flight.
 */
#include "scripts/overview/orbit_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/input/input.h"
#include "engine/input/input_event.h"
#include "engine/platform/display.h"
#include "engine/scene/class_registry.h"
#include "engine/scene3d/camera_3d.h"
#include "engine/ui/ui_system.h"

namespace ov {

ENG_REGISTER_NODE_CLASS("scripts/overview/orbit_camera", OrbitCamera);

namespace {

// Negative pitch looks down. Stopping short of -90 degrees keeps the view direction from lining up
// with the up vector that _apply passes to looking_at.
constexpr float PITCH_MIN = glm::radians(-88.0f);
constexpr float PITCH_MAX = glm::radians(-3.0f);

// Into [-pi, pi).
float wrap_angle(float a) {
  const float two_pi = 2.0f * float(M_PI);
  return a - two_pi * std::floor((a + float(M_PI)) / two_pi);
}
// Turns the short way round: from 170 to -170 degrees the difference of -340 wraps to +20, so
// halfway is 180, not 0.
float lerp_angle(float a, float b, float s) { return a + wrap_angle(b - a) * s; }
float smoothstep01(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return x * x * (3.0f - 2.0f * x);
}

}  // namespace

// The goals start equal to the shown values, so the first frames have nothing to ease.
OrbitCamera::OrbitCamera() : Node3D("OrbitCamera") {
  yaw = glm::radians(-62.0f);
  pitch = glm::radians(-32.0f);
  _t_target = target;
  _t_yaw = yaw;
  _t_pitch = pitch;
  _t_dist = dist;
}

// Yaw 0 faces -z with +x to the right, and growing yaw turns left: at 90 degrees forward is -x.
glm::vec3 OrbitCamera::forward_of(float y) { return {-std::sin(y), 0.0f, -std::cos(y)}; }
glm::vec3 OrbitCamera::right_of(float y) { return {std::cos(y), 0.0f, -std::sin(y)}; }
glm::vec3 OrbitCamera::view_dir(float y, float p) {
  return {-std::sin(y) * std::cos(p), std::sin(p), -std::cos(y) * std::cos(p)};
}

void OrbitCamera::ready() {
  auto c = std::make_unique<eng::Camera3D>("Camera");
  c->near = 0.5f;
  c->far = FAR_PLANE;
  c->fov = 50.0f;
  // The move gives up ownership, so cam only observes the child; it is null until here, which
  // other methods check for.
  cam = static_cast<eng::Camera3D*>(add_child(std::move(c)));
  cam->make_current();
  _apply();
}

// At least 1, because _pan_pixels divides by it and a window may report no height.
float OrbitCamera::viewport_height() const { return float(std::max(1, eng::Display::get().window_size.y)); }

// Distance and pitch are taken as given, without the limits that apply to input. Unless instant,
// only the goals change and process eases the view there.
void OrbitCamera::set_view(const glm::vec3& t, float yaw_deg, float pitch_deg, float d, bool instant) {
  _t_target = t;
  _t_yaw = glm::radians(yaw_deg);
  _t_pitch = glm::radians(pitch_deg);
  _t_dist = d;
  if (instant) {
    target = _t_target;
    yaw = _t_yaw;
    pitch = _t_pitch;
    dist = _t_dist;
    _apply();
  }
}

// Starts from the goals, not the shown values, and keeps the goal yaw when none is given. Returns
// the duration in seconds: a span of 900 takes 2.6, spans up to 540 take 2.2, and those from 2610
// take 4.5.
float OrbitCamera::fly_to(const glm::vec3& t, float d, float pitch_deg, std::optional<float> yaw_deg) {
  _fly_from = {_t_target, _t_dist, _t_pitch, _t_yaw};
  _fly_to = {t, d, glm::radians(pitch_deg), yaw_deg ? glm::radians(*yaw_deg) : _t_yaw};
  float span = glm::length(_t_target - t) + std::fabs(_t_dist - d) * 0.5f;
  _fly_len = std::clamp(1.6f + span / 900.0f, 2.2f, 4.5f);
  _fly_t = 0.0f;
  return _fly_len;
}

float OrbitCamera::_input_dist(float d) const {
  // A flight or the follow mode may have left the distance outside the
  // limits (closer in a hall); input then never moves it further out nor
  // jumps it back across.
  return std::clamp(d, std::min(min_dist, _t_dist), std::max(max_dist, _t_dist));
}

void OrbitCamera::_clamp_target() {
  _t_target.x = std::clamp(_t_target.x, -4500.0f, 2000.0f);
  _t_target.z = std::clamp(_t_target.z, -2600.0f, 2600.0f);
}

void OrbitCamera::_pan_pixels(glm::vec2 r) {
  float fov = cam ? cam->fov : 50.0f;
  // World units per pixel at the target's distance: with a 50 degree lens, distance 1000 and 1000
  // pixels of height, about 0.93.
  float m = 2.0f * _t_dist * std::tan(glm::radians(fov) / 2.0f) / viewport_height();
  glm::vec3 right = right_of(_t_yaw), fwd = forward_of(_t_yaw);
  // The target moves against the drag so that the ground follows the pointer. Ground seen at a
  // slant is foreshortened, so vertical drags cover more of it; the 0.35 caps that factor near 2.9
  // for flat views.
  _t_target += (-right * r.x + fwd * r.y / std::max(0.35f, std::sin(-_t_pitch))) * m;
  _clamp_target();
  end_flight();
}

void OrbitCamera::_zoom_at(glm::vec2 screen, float k) {
  float nd = _input_dist(_t_dist * k);
  if (cam) {
    glm::vec3 o = cam->project_ray_origin(screen), r = cam->project_ray_normal(screen);
    // Only a ray that clearly descends is used; a nearly level one would meet the target's plane
    // very far away, or not at all.
    if (r.y < -0.01f) {
      glm::vec3 h = o + r * ((target.y - o.y) / r.y);
      // Zooming in by 0.85 gives f = 0.15 and moves the target 13.5% of the way to the point under
      // the pointer; zooming out moves it away. At a distance limit f is 0 and the target stays.
      // This needs the old _t_dist, which is therefore replaced last.
      float f = 1.0f - nd / _t_dist;
      _t_target += (h - _t_target) * f * 0.9f;
      _clamp_target();
    }
  }
  _t_dist = nd;
  end_flight();
}

// Takes a new baseline after each press or release, so that a change of fingers causes no jump. A
// _pinch_d of 0 means there is none.
void OrbitCamera::_pinch_reset() {
  _pinch_d = 0.0f;
  if (_touches.size() >= 2) {
    glm::vec2 a = _touches[0].second, b = _touches[1].second;
    _pinch_d = glm::length(b - a);
    _pinch_a = std::atan2(b.y - a.y, b.x - a.x);
    _pinch_c = (a + b) * 0.5f;
  }
}

void OrbitCamera::unhandled_input(eng::InputEvent& e) {
  using eng::InputType;
  switch (e.type) {
    case InputType::MouseWheel:
      if (e.wheel.y > 0.0f)
        _zoom_at(e.position, 0.85f);
      else if (e.wheel.y < 0.0f)
        _zoom_at(e.position, 1.0f / 0.85f);
      break;
    case InputType::MouseButton:
      if (e.button == eng::MOUSE_LEFT) {
        _drag_pan = e.pressed;
        if (e.pressed) {
          _press_pos = e.position;
          _moved = 0.0f;
        } else if (_moved < 6.0f) {
          clicked.emit(e.position);
        }
      } else if (e.button == eng::MOUSE_RIGHT || e.button == eng::MOUSE_MIDDLE) {
        _drag_rot = e.pressed;
      }
      break;
    case InputType::MouseMotion:
      // Sums the path travelled, not the displacement, so a drag that returns to its start is
      // still no click.
      _moved += glm::length(e.relative);
      if (_drag_pan) {
        _pan_pixels(e.relative);
      } else if (_drag_rot) {
        _t_yaw -= e.relative.x * 0.005f;
        _t_pitch = std::clamp(_t_pitch - e.relative.y * 0.004f, PITCH_MIN, PITCH_MAX);
        end_flight();
      }
      break;
    case InputType::TouchPress: {
      auto it = std::find_if(_touches.begin(), _touches.end(), [&](auto& t) { return t.first == e.index; });
      if (e.pressed) {
        if (it != _touches.end())
          it->second = e.position;
        else
          _touches.emplace_back(e.index, e.position);
        if (_touches.size() == 1) {
          _press_pos = e.position;
          _moved = 0.0f;
        }
      } else {
        // Tested before the erase, so only the last finger to lift can click. _moved is not reset
        // when a second finger lands, so a pinch that travelled 10 pixels or more ends without
        // one.
        if (_touches.size() == 1 && it != _touches.end() && _moved < 10.0f) clicked.emit(e.position);
        if (it != _touches.end()) _touches.erase(it);
      }
      _pinch_reset();
      break;
    }
    case InputType::TouchDrag: {
      auto it = std::find_if(_touches.begin(), _touches.end(), [&](auto& t) { return t.first == e.index; });
      if (it == _touches.end()) break;
      it->second = e.position;
      _moved += glm::length(e.relative);
      if (_touches.size() == 1) {
        _pan_pixels(e.relative);
      } else {
        glm::vec2 a = _touches[0].second, b = _touches[1].second;
        float d = glm::length(b - a);
        float ang = std::atan2(b.y - a.y, b.x - a.x);
        glm::vec2 c = (a + b) * 0.5f;
        if (_pinch_d > 0.0f) {
          // Doubling the finger gap halves the distance; the minimum of 1 avoids dividing by zero.
          _t_dist = _input_dist(_t_dist * _pinch_d / std::max(d, 1.0f));
          // Wrapped because atan2 jumps between pi and -pi as the fingers turn past that line.
          _t_yaw += wrap_angle(ang - _pinch_a);
          _t_pitch = std::clamp(_t_pitch - (c.y - _pinch_c.y) * 0.004f, PITCH_MIN, PITCH_MAX);
        }
        _pinch_d = d;
        _pinch_a = ang;
        _pinch_c = c;
      }
      break;
    }
    default: break;
  }
}

void OrbitCamera::process(double delta_d) {
  float delta = float(delta_d);
  auto& in = eng::Input::get();
  // A focused control (the hour slider) keeps its keys: an arrow steps it
  // and does not move the camera too. (Keys without a character, such as
  // the arrows, have their scancode's key code.)
  auto* ui = eng::UiSystem::of(tree());
  const eng::Control* focus = ui ? ui->focus_owner() : nullptr;
  // A hidden control may still own the focus, and must not withhold keys from the camera.
  if (focus && !focus->is_visible_in_tree()) focus = nullptr;
  auto held = [&](SDL_Scancode a, SDL_Scancode b = SDL_SCANCODE_UNKNOWN) {
    auto down = [&](SDL_Scancode sc) {
      return in.is_physical_key_pressed(sc) && !(focus && focus->holds_key(SDL_SCANCODE_TO_KEYCODE(sc)));
    };
    return down(a) || (b != SDL_SCANCODE_UNKNOWN && down(b));
  };
  float fast = held(SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT) ? 3.0f : 1.0f;

  float x = 0.0f, y = 0.0f;
  bool any = false;
  if (held(SDL_SCANCODE_W, SDL_SCANCODE_UP)) y -= 1.0f, any = true;
  if (held(SDL_SCANCODE_S, SDL_SCANCODE_DOWN)) y += 1.0f, any = true;
  if (held(SDL_SCANCODE_A, SDL_SCANCODE_LEFT)) x -= 1.0f, any = true;
  if (held(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT)) x += 1.0f, any = true;
  if (any) {
    // Speed grows with distance: at 1000 the target moves 800 units a second, or 2400 with shift.
    _t_target += (right_of(_t_yaw) * x - forward_of(_t_yaw) * y) * _t_dist * 0.8f * delta * fast;
    _clamp_target();
    end_flight();
  }
  if (held(SDL_SCANCODE_Q)) _t_yaw += 1.2f * delta * fast;
  if (held(SDL_SCANCODE_E)) _t_yaw -= 1.2f * delta * fast;
  if (held(SDL_SCANCODE_R)) _t_pitch = std::clamp(_t_pitch - 0.8f * delta, PITCH_MIN, PITCH_MAX);
  if (held(SDL_SCANCODE_F)) _t_pitch = std::clamp(_t_pitch + 0.8f * delta, PITCH_MIN, PITCH_MAX);
  if (held(SDL_SCANCODE_EQUALS, SDL_SCANCODE_KP_PLUS)) _t_dist = _input_dist(_t_dist * (1.0f - 1.5f * delta));
  if (held(SDL_SCANCODE_MINUS, SDL_SCANCODE_KP_MINUS)) _t_dist = _input_dist(_t_dist * (1.0f + 1.5f * delta));

  // A negative _fly_t means no flight. This runs after the keys, so during a flight its values
  // replace what the turn, tilt and zoom keys just set.
  if (_fly_t >= 0.0f) {
    _fly_t = std::min(1.0f, _fly_t + delta / _fly_len);
    float s = smoothstep01(_fly_t);
    _t_target = glm::mix(_fly_from.t, _fly_to.t, s);
    // The sine term pulls the camera back in mid-flight and vanishes at both ends: a move of 1000
    // adds 350 halfway.
    _t_dist = glm::mix(_fly_from.d, _fly_to.d, s) +
              std::sin(float(M_PI) * s) * glm::length(_fly_to.t - _fly_from.t) * 0.35f;
    _t_pitch = lerp_angle(_fly_from.p, _fly_to.p, s);
    _t_yaw = lerp_angle(_fly_from.y, _fly_to.y, s);
    if (_fly_t >= 1.0f) _fly_t = -1.0f;
  }

  // The exponential makes easing independent of frame rate: 0.1 s closes about half the gap,
  // whether in one step or several.
  float k = 1.0f - std::exp(-7.0f * delta);
  _lens += (lens_shift - _lens) * (1.0f - std::exp(-3.0f * delta));
  target += (_t_target - target) * k;
  yaw = lerp_angle(yaw, _t_yaw, k);
  pitch += (_t_pitch - pitch) * k;
  dist += (_t_dist - dist) * k;
  _apply();
}

void OrbitCamera::_apply() {
  // Each call closes a fifth of the gap to 2 above the ground, so the target follows the terrain
  // without jolts.
  target.y += (ground_height(target.x, target.z) + 2.0f - target.y) * 0.2f;
  glm::vec3 p = target - view_dir(yaw, pitch) * dist;
  float floor_y = ground_height(p.x, p.z) + 6.0f;
  // Raising the camera leaves the target alone, so over high ground the view is steeper than pitch
  // says.
  if (p.y < floor_y) p.y = floor_y;
  if (!cam) return;
  cam->set_global_transform(eng::Transform3D::looking_at(p, target, {0, 1, 0}));
  // Easing only approaches zero, so a tiny remainder is cut to exactly none.
  cam->set_lens_shift(std::fabs(_lens) < 0.002f ? 0.0f : _lens);
}

}  // namespace ov
