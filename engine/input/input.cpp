/*
 * Turns a stream of input events into a picture of what is held right now, which callers poll.
 * Presses and releases add to and remove from sets, and action queries look only at the held
 * scancodes, so bindings follow key positions rather than the keyboard layout. Feeding comes
 * before dispatching, so a node that handles an event and polls the state sees that event already
 * counted.
 */
#include "engine/input/input.h"

#include <glm/geometric.hpp>

#include "engine/core/scene_tree.h"

namespace eng {

Input& Input::get() {
  static Input instance;
  return instance;
}

Input::Input() {
  bind_action("move_left", {SDL_SCANCODE_A, SDL_SCANCODE_LEFT});
  bind_action("move_right", {SDL_SCANCODE_D, SDL_SCANCODE_RIGHT});
  bind_action("move_forward", {SDL_SCANCODE_W, SDL_SCANCODE_UP});
  bind_action("move_back", {SDL_SCANCODE_S, SDL_SCANCODE_DOWN});
  bind_action("run", {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT});
}

void Input::feed(const InputEvent& e) {
  switch (e.type) {
    case InputType::Key:
      if (e.pressed) {
        keys_.insert(e.key);
        scancodes_.insert(e.scancode);
      } else {
        keys_.erase(e.key);
        scancodes_.erase(e.scancode);
      }
      break;
    case InputType::MouseButton:
      if (e.pressed)
        buttons_.insert(e.button);
      else
        buttons_.erase(e.button);
      mouse_ = e.position;
      break;
    case InputType::MouseMotion:
    case InputType::MouseWheel:
      mouse_ = e.position;
      break;
    // Touch and text events leave this state alone, so a finger never moves the stored mouse
    // position.
    default: break;
  }
}

void Input::inject(SceneTree& tree, InputEvent e) {
  get().feed(e);
  tree.dispatch_input(e);
}

void Input::reset() {
  keys_.clear();
  scancodes_.clear();
  buttons_.clear();
}

void Input::bind_action(const std::string& action, std::vector<SDL_Scancode> keys) {
  actions_[action] = std::move(keys);
}

float Input::action_strength(const std::string& action) const {
  auto it = actions_.find(action);
  if (it == actions_.end()) return 0.0f;
  for (SDL_Scancode sc : it->second)
    if (scancodes_.count(sc)) return 1.0f;
  return 0.0f;
}

glm::vec2 Input::get_vector(const std::string& nx, const std::string& px, const std::string& ny,
                            const std::string& py, float deadzone) const {
  // With right and forward held under the default bindings this gives (1, -1), whose length of
  // about 1.41 is scaled down to (0.71, -0.71). Opposite keys cancel to 0.
  glm::vec2 v(action_strength(px) - action_strength(nx), action_strength(py) - action_strength(ny));
  float len = glm::length(v);
  if (len <= deadzone) return glm::vec2(0.0f);
  if (len > 1.0f) v /= len;
  return v;
}

void Input::set_mouse_captured(bool on) {
  captured_ = on;
  if (on_capture_changed) on_capture_changed(on);
}

}  // namespace eng
