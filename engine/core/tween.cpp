/*
 * Maps linear progress onto a half cosine, clamped outside 0 to 1.
 */
#include "engine/core/tween.h"

#include <cmath>

namespace eng {

double ease_sine_in_out(double t) {
  if (t <= 0.0) return 0.0;
  if (t >= 1.0) return 1.0;
  return -(std::cos(M_PI * t) - 1.0) / 2.0;
}

}  // namespace eng
