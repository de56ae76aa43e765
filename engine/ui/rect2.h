/*
 * Does the rectangle arithmetic for placing, painting and hit testing; the methods return new
 * values and leave the rectangle as it is.
 */
#pragma once
// An axis-aligned rectangle: top-left position and size, y down.
#include <glm/vec2.hpp>
#include <glm/common.hpp>

namespace eng {

struct Rect2 {
  glm::vec2 pos{0.0f};
  glm::vec2 size{0.0f};

  glm::vec2 end() const { return pos + size; }
  glm::vec2 center() const { return pos + size * 0.5f; }
  // Right and bottom edges are outside, so a point on the seam of two adjoining rectangles hits
  // only one.
  bool has_point(glm::vec2 p) const {
    return p.x >= pos.x && p.y >= pos.y && p.x < pos.x + size.x && p.y < pos.y + size.y;
  }
  Rect2 grown(float by) const { return {pos - glm::vec2(by), size + glm::vec2(2.0f * by)}; }
  // Margins larger than the rectangle give size zero, not a negative one.
  Rect2 inset(float l, float t, float r, float b) const {
    return {pos + glm::vec2(l, t), glm::max(size - glm::vec2(l + r, t + b), glm::vec2(0.0f))};
  }
  bool operator==(const Rect2&) const = default;
};

}  // namespace eng
