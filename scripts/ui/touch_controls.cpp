/*
 * Turns touches into walking and looking: a press claims a finger for the stick or the look area
 * by the half it lands on, drags of that finger feed the player, and its release frees the slot.
 * The player is looked up in ready(); without one the stick still follows the finger and is drawn,
 * but moves nothing. Touch positions are kept in pixels until draw() converts them.
 */
#include "scripts/ui/touch_controls.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/scene/class_registry.h"
#include "engine/ui/canvas_layer.h"
#include "engine/ui/canvas_painter.h"
#include "engine/platform/display.h"
#include "scripts/player.h"

namespace walk {

ENG_REGISTER_NODE_CLASS("scripts/ui/touch_controls", TouchControls);

TouchControls::TouchControls(std::string name) : eng::Control(std::move(name)) {}

void TouchControls::configure(const eng::Json& p) {
  player_path = eng::json_string(p, "player_path", player_path);
  stick_radius = float(eng::json_number(p, "stick_radius", stick_radius));
}

void TouchControls::ready() {
  _player = dynamic_cast<Player*>(get_node(player_path));
  if (!_player) eng::log_warning("touch_controls: no player at \"" + player_path + "\"");
  set_mouse_filter(eng::MouseFilter::Ignore);
  set_full_rect();
  set_visible(eng::Input::get().has_touch_screen());
}

float TouchControls::_width_px() const {
  float scale = layer() && layer()->scale() > 0.0f ? layer()->scale() : 1.0f;
  float w = size().x * scale;
  // Before the first layout the widget spans the window.
  return w > 0.0f ? w : float(eng::Display::get().window_size.x);
}

glm::vec2 TouchControls::knob_position() const {
  glm::vec2 d = _move_pos - _move_origin;
  float l = glm::length(d);
  if (l > stick_radius) d *= stick_radius / l;
  return _move_origin + d;
}

void TouchControls::input(eng::InputEvent& e) {
  if (!is_visible_in_tree()) return;
  if (e.type == eng::InputType::TouchPress) {
    const bool left = e.position.x < _width_px() * 0.5f;
    if (e.pressed) {
      // A half that already has its finger ignores further presses, so a second finger cannot
      // shift the stick's centre.
      if (left && _move_finger < 0) {
        _move_finger = e.index;
        _move_origin = _move_pos = e.position;
      } else if (!left && _look_finger < 0) {
        _look_finger = e.index;
      }
    } else if (e.index == _move_finger) {
      // Releases are matched by finger index, not position: a finger that slid into the other half
      // still frees its own slot.
      _move_finger = -1;
      if (_player) _player->touch_move = glm::vec2(0.0f);
    } else if (e.index == _look_finger) {
      _look_finger = -1;
    }
    queue_redraw();
  } else if (e.type == eng::InputType::TouchDrag) {
    if (e.index == _move_finger) {
      _move_pos = e.position;
      glm::vec2 v = (_move_pos - _move_origin) / stick_radius;
      float l = glm::length(v);
      // Only longer pulls are cut to length 1, so at radius 110 a pull of 55 pixels gives 0.5.
      if (l > 1.0f) v /= l;
      // Screen y grows downward; the sign is turned so that pushing up is positive.
      if (_player) _player->touch_move = {v.x, -v.y};
      queue_redraw();
    } else if (e.index == _look_finger) {
      if (_player) _player->touch_look(e.relative);
    }
  }
}

void TouchControls::draw(eng::CanvasPainter& p) {
  if (_move_finger < 0) return;
  // Positions and sizes are pixels; the painter works in interface units.
  const float s = p.scale() > 0.0f ? p.scale() : 1.0f;
  const glm::vec2 at = global_position();
  // Pixels become interface units first, and then the widget's own position is taken off.
  const glm::vec2 origin = _move_origin / s - at;
  const float r = stick_radius / s;
  p.disc(origin, r, {1.0f, 1.0f, 1.0f, 0.12f});
  p.arc(origin, r, 0.0f, float(2.0 * M_PI), RING_POINTS, {1.0f, 1.0f, 1.0f, 0.35f}, 3.0f / s, true);
  p.disc(knob_position() / s - at, KNOB_RADIUS / s, {1.0f, 1.0f, 1.0f, 0.45f});
}

}  // namespace walk
