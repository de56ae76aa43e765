/*
 * Paints the shadow first and the body over it through the caller's painter, keeping no state.
 */
#include "engine/ui/panel_style.h"

#include "engine/ui/canvas_painter.h"

namespace eng {

void PanelStyle::draw(CanvasPainter& p, const Rect2& r) const {
  if (shadow_color.a > 0.0f && shadow_size > 0.0f) {
    // A few widening translucent layers make a soft shadow.
    constexpr int STEPS = 4;
    // A shadow_size of 6 gives growths of 6, 4.5, 3 and 1.5, so the overlapping layers add up
    // toward the panel.
    for (int i = STEPS; i >= 1; --i) {
      float grow = shadow_size * float(i) / STEPS;
      glm::vec4 c = shadow_color;
      c.a *= 1.0f / float(STEPS + 1);
      Rect2 s = r.grown(grow);
      s.pos.y += shadow_size * 0.35f;
      p.rounded_rect(s, corner_radius + grow, c);
    }
  }
  p.rounded_rect(r, corner_radius, color, border_width, border_color);
}

}  // namespace eng
