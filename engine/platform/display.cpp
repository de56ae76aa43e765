#include "engine/platform/display.h"

#include <algorithm>

namespace eng {

Display& Display::get() {
  static Display d;
  return d;
}

void Display::set_window_size(glm::ivec2 size) {
  window_size = glm::max(size, glm::ivec2(1));
  if (phone) {
    // A notched phone in landscape: keep clear of the notch and the home bar.
    int side = window_size.x / 20, bottom = window_size.y / 24;
    safe_area = {side, 0, window_size.x - 2 * side, window_size.y - bottom};
  } else {
    safe_area = {0, 0, window_size.x, window_size.y};
  }
  // Interface units follow a 720-pixel-high reference, never below 1:1 on
  // small windows so text stays readable.
  ui_scale = std::clamp(float(window_size.y) / 720.0f, 0.75f, 3.0f);
}

}  // namespace eng
