/*
 * Holds the centre lines of two ramparts as fixed points and places towers along the mountain one,
 * so that everything built on them shares the same coordinates.
 */
#include "tools/content/site/land.h"

#include <cmath>

namespace content {

const std::vector<glm::vec2>& mountain_rampart() {
  static const std::vector<glm::vec2> v = {{86, 244},   {180, 262},  {300, 250}, {330, 120},
                                           {335, -40},  {300, -170}, {180, -205}, {76, -190}};
  return v;
}

std::vector<glm::vec2> rampart_towers() {
  std::vector<glm::vec2> out;
  const auto& l = mountain_rampart();
  float carry = 0.0f;
  for (std::size_t i = 0; i + 1 < l.size(); ++i) {
    glm::vec2 a = l[i], c = l[i + 1];
    float len = glm::length(c - a);
    for (float s = carry; s < len; s += 25.0f) out.push_back(a + (c - a) * (s / len));
    // Carries the spacing round the corner. The first stretch is 95.7 long with towers at 0, 25,
    // 50 and 75; the next is due at 100, so carry becomes 4.3 into the second stretch.
    carry = std::fmod(carry - len, 25.0f);
    if (carry < 0.0f) carry += 25.0f;
  }
  return out;
}

const std::vector<glm::vec2>& north_rampart() {
  // The outline's north edge from (-218, 232) to (86, 244), 2.5 inside.
  static const std::vector<glm::vec2> v = {{-215.5f, 229.5f}, {-147.5f, 229.5f}, {-147.5f, 237.5f}, {-62.5f, 237.5f},
                                           {-62.5f, 233.5f},  {22.5f, 233.5f},   {22.5f, 241.5f},   {83.5f, 241.5f}};
  return v;
}

}  // namespace content
