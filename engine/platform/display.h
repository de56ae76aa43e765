#pragma once
// What the program knows of its display: the window size in pixels, the
// safe area (the whole window on a desktop; inset on a phone), whether it
// runs on a phone or tablet platform, the interface scale, and the window's
// full-screen state.
#include <functional>

#include <glm/glm.hpp>

namespace eng {

struct Display {
  glm::ivec2 window_size{1280, 720};
  glm::ivec4 safe_area{0, 0, 1280, 720};  // x, y, width, height
  bool phone = false;
  float ui_scale = 1.0f;  // interface units to pixels
  // The display's pixel density against 96 dpi (SDL's display DPI), and the
  // visitor's own factor on top of the automatic scale.
  float density = 1.0f;
  float user_scale = 1.0f;
  // Frames reach a window on screen (not headless): a slow start is then
  // worth showing step by step.
  bool windowed = false;
  // The window fills the screen; how a scene asks for a change (absent
  // without a window).
  bool fullscreen = false;
  std::function<void(bool)> request_fullscreen;

  static Display& get();
  // Recomputes the safe area and scale for a new window size.
  void set_window_size(glm::ivec2 size);
  // The visitor's factor (held within [USER_SCALE_MIN, USER_SCALE_MAX]);
  // the scale is computed again at once.
  void set_user_scale(float s);

  static constexpr float USER_SCALE_MIN = 0.5f, USER_SCALE_MAX = 3.0f;
  // Interface units to pixels for a window height, a density and a
  // visitor's factor.
  static float scale_for(int window_height, float density, float user);
};

}  // namespace eng
