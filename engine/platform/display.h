#pragma once
// What the program knows of its display: the window size in pixels, the
// safe area (the whole window on a desktop; inset on a phone), whether it
// runs on a phone or tablet platform, and the interface scale.
#include <glm/glm.hpp>

namespace eng {

struct Display {
  glm::ivec2 window_size{1280, 720};
  glm::ivec4 safe_area{0, 0, 1280, 720};  // x, y, width, height
  bool phone = false;
  float ui_scale = 1.0f;  // interface units to pixels

  static Display& get();
  // Recomputes the safe area and scale for a new window size.
  void set_window_size(glm::ivec2 size);
};

}  // namespace eng
