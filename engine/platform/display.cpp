#include "engine/platform/display.h"

#include <algorithm>

namespace eng {

Display& Display::get() {
  static Display d;
  return d;
}

float Display::scale_for(int window_height, float density, float user) {
  // Interface units follow a 720-pixel-high reference, never below 0.75 of
  // a 96-dpi pixel on small windows so text stays readable; a dense display
  // raises that floor with its density.
  float automatic = std::clamp(std::max(float(window_height) / 720.0f, 0.75f * std::max(density, 0.5f)), 0.75f, 3.0f);
  return automatic * std::clamp(user, USER_SCALE_MIN, USER_SCALE_MAX);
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
  ui_scale = scale_for(window_size.y, density, user_scale);
}

void Display::set_user_scale(float s) {
  user_scale = std::clamp(s, USER_SCALE_MIN, USER_SCALE_MAX);
  set_window_size(window_size);
}

}  // namespace eng
