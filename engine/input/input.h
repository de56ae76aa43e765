#pragma once
// Input state shared by the program: keys held (logical and physical),
// mouse buttons and position, named actions read as strengths or a 2-vector
// with a dead zone, whether a touch screen exists, and mouse capture.
// The platform feeds every event here before dispatching it; tests inject
// events through `inject`, which does both.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/input/input_event.h"

namespace eng {

class SceneTree;

class Input {
 public:
  static Input& get();

  void feed(const InputEvent& e);
  // Feeds the event and routes it through the tree, as the platform does.
  static void inject(SceneTree& tree, InputEvent e);
  // Forgets every held key and button (focus loss, test set-up).
  void reset();

  bool is_key_pressed(SDL_Keycode key) const { return keys_.count(key) != 0; }
  bool is_physical_key_pressed(SDL_Scancode sc) const { return scancodes_.count(sc) != 0; }
  bool is_mouse_button_pressed(int button) const { return buttons_.count(button) != 0; }
  glm::vec2 mouse_position() const { return mouse_; }

  // Actions bind physical keys; "move_left", "move_right", "move_forward",
  // "move_back" (WASD and arrows) and "run" (Shift) exist by default.
  void bind_action(const std::string& action, std::vector<SDL_Scancode> keys);
  float action_strength(const std::string& action) const;
  bool is_action_pressed(const std::string& action) const { return action_strength(action) > 0.0f; }
  // (pos_x - neg_x, pos_y - neg_y), limited to length 1 and zero inside the
  // dead zone.
  glm::vec2 get_vector(const std::string& neg_x, const std::string& pos_x, const std::string& neg_y,
                       const std::string& pos_y, float deadzone = 0.2f) const;

  // Touch screen presence: from the platform, or forced (tests, phone simulation).
  bool has_touch_screen() const { return touch_screen_; }
  void set_touch_screen(bool on) { touch_screen_ = on; }

  void set_mouse_captured(bool on);
  bool mouse_captured() const { return captured_; }
  // The window applies the capture.
  std::function<void(bool)> on_capture_changed;

 private:
  Input();
  std::set<SDL_Keycode> keys_;
  std::set<SDL_Scancode> scancodes_;
  std::set<int> buttons_;
  glm::vec2 mouse_{0.0f};
  std::map<std::string, std::vector<SDL_Scancode>> actions_;
  bool touch_screen_ = false;
  bool captured_ = false;
};

}  // namespace eng
