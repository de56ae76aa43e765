#pragma once
// The look of a panel: a rounded, possibly translucent background with an
// optional border and soft shadow, and the margin kept around its content.
#include <glm/vec4.hpp>

namespace eng {

class CanvasPainter;
struct Rect2;

struct PanelStyle {
  glm::vec4 color{0.0f};
  float corner_radius = 0.0f;
  glm::vec4 content_margin{0.0f};  // left, top, right, bottom
  glm::vec4 border_color{0.0f};
  float border_width = 0.0f;
  glm::vec4 shadow_color{0.0f};  // drawn below and around, `shadow_size` wide
  float shadow_size = 0.0f;

  void set_content_margin(float all) { content_margin = glm::vec4(all); }
  void draw(CanvasPainter& p, const Rect2& r) const;
};

}  // namespace eng
